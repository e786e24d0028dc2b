/*
 * Keeps the screen size in an engine service that the static calls look up afresh each time. Reads
 * fall back to the default size and never add the service, while SetSize adds it through Of.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

Screen& Screen::Of(Engine& engine) {
    if (Screen* screen = engine.GetService<Screen>()) return *screen;
    return engine.AddService(std::make_unique<Screen>());
}

void Screen::Set(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

int Screen::width() {
    const Screen* screen = Engine::HasCurrent() ? Engine::Current().GetService<Screen>() : nullptr;
    return screen ? screen->width_ : kDefaultWidth;
}

int Screen::height() {
    const Screen* screen = Engine::HasCurrent() ? Engine::Current().GetService<Screen>() : nullptr;
    return screen ? screen->height_ : kDefaultHeight;
}

// With no current engine there is nowhere to keep the size, so the call is dropped.
void Screen::SetSize(int width, int height) {
    if (!Engine::HasCurrent()) return;
    Of(Engine::Current()).Set(width, height);
}

}  // namespace engine
