#pragma once
// The input module: installs the input service and wires scripts and recordings.
//
// The app (or the runtime that builds its engine) calls:
//     auto& input = engine::InstallInput(engine, {width, height});
//     if (auto error = input.LoadScript(path); !error.empty()) { log it; refuse to start }     //
//     --input-script if (auto error = input.StartRecording(path); !error.empty()) { log it; refuse to start }
//     // --record each frame, before engine.Frame(dt): for every SDL_Event polled,
//     engine::FeedSdlEvent(event)
// Tests push events through input.script() (timed) or input.Press/Move/Release (next frame).
#include <glm/vec2.hpp>

namespace engine {

class Engine;
class InputService;

// Adds the input service to `engine` with the window size in pixels (once; a second call returns the
// installed service and updates the size).
InputService& InstallInput(Engine& engine, glm::ivec2 windowSize = {540, 960});

}  // namespace engine
