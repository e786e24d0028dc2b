/*
 * Answers from the current engine's settings and from SDL.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace engine {

std::string Application::dataPath() {
    std::string dir = Engine::HasCurrent() ? Engine::Current().settings().dataDir() : std::string();
    // Returning here also keeps back() off an empty string, which would be undefined.
    if (dir.empty()) return "./";
    if (dir.back() != '/') dir += '/';
    return dir;
}

std::string Application::platform() {
    return SDL_GetPlatform();
}

}  // namespace engine
