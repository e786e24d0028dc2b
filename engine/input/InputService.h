#pragma once
// The engine's input service: collects raw events from the window system (SdlInput.h), from a replayed
// script (ScriptedInput) and from code, and builds the frame's InputState at the start of every frame
// (PollInput). Input.h reads it.
//
// Per frame, in PollInput: the script clock advances by the frame time (capped, at time scale 1), the
// script delivers its due events, a release check for the mouse runs (SdlInput), every event taken this
// frame is written to the recording (if one runs), and the state applies them.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"

namespace engine {

class Engine;

class InputService : public Service {
public:
    static constexpr glm::ivec2 kDefaultWindowSize{540, 960};

    explicit InputService(Engine& engine);
    ~InputService() override;

    // The service of Engine::Current(), or nullptr.
    static InputService* Find();

    void PollInput() override;

    const InputState& state() const { return state_; }

    // The window size in pixels: the space of pointer positions and what script fractions refer to.
    // The app sets it at start and SdlInput follows resizes. Sizes below 1 are taken as 1.
    void SetWindowSize(glm::ivec2 size);
    glm::ivec2 windowSize() const { return windowSize_; }
    // Window fractions from the top-left <-> pixels from the bottom-left.
    glm::vec2 FractionToPixels(glm::vec2 fraction) const;
    glm::vec2 PixelsToFraction(glm::vec2 pixels) const;

    // Queues a raw event for the next frame (pixels, origin at the bottom-left).
    void Push(const InputEvent& event);
    // The primary pointer as one finger, for the next frame (what a script's down/move/up does).
    void Press(glm::vec2 pixels);
    void Move(glm::vec2 pixels);
    void Release(glm::vec2 pixels);
    void PressKey(Key key);

    // Seconds of game time since the start at time scale 1: the clock input scripts run on.
    double scriptClock() const { return clock_; }

    // Timed events (scripts, tests).
    ScriptedInput& script() { return script_; }
    // Loads a script file and queues its events. Returns "" or the error ("input: FILE:LINE: ...");
    // on an error nothing of the file is queued, and the run should not start.
    std::string LoadScript(const std::string& path);

    // Records this session's input to `path` from the next frame on. Returns "" or the error.
    std::string StartRecording(const std::string& path);
    // Ends the recording. Returns "" when all of it was written, or the first write error.
    std::string StopRecording();
    const InputRecorder& recorder() const { return recorder_; }

    // The window-system source (the app feeds it with FeedSdlEvent).
    SdlInput& sdl() { return sdl_; }

private:
    Engine* engine_;
    InputState state_;
    ScriptedInput script_;
    InputRecorder recorder_;
    SdlInput sdl_;
    std::vector<InputEvent> incoming_;  // events for the next frame
    std::vector<InputEvent> frameEvents_;
    glm::ivec2 windowSize_ = kDefaultWindowSize;
    double clock_ = 0;
    bool pressed_ = false;  // Press without a Release yet
};

}  // namespace engine
