#include "engine/runtime/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

void RunFrameLoop(std::function<bool()> frame) {
    // The loop lives as long as the page: it is never freed.
    auto* held = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(
        [](void* arg) {
            if (!(*static_cast<std::function<bool()>*>(arg))()) emscripten_cancel_main_loop();
        },
        held, /*fps (0: the browser's animation frame)*/ 0, /*simulate_infinite_loop*/ 1);
}

bool FrameLoopCanEnd() {
    return false;
}

bool FrameLoopIsPaced() {
    return true;
}

namespace {
// The page's view of the run, kept for as long as the page lives (the loop never returns).
std::function<std::string()>* publishedState = nullptr;
std::string lastState;
}  // namespace

void PublishState(std::function<std::string()> state) {
    delete publishedState;
    publishedState = new std::function<std::string()>(std::move(state));
}

}  // namespace engine

// Called by the page's script (Module._crowdburst_state, text through UTF8ToString).
extern "C" EMSCRIPTEN_KEEPALIVE const char* crowdburst_state() {
    engine::lastState = engine::publishedState ? (*engine::publishedState)() : std::string("{}");
    return engine::lastState.c_str();
}

namespace engine {

#else

void RunFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool FrameLoopCanEnd() {
    return true;
}

bool FrameLoopIsPaced() {
    return false;
}

void PublishState(std::function<std::string()>) {}

#endif

}  // namespace engine
