#pragma once
// A ready engine for the program and for tests: the engine with every module's services and component
// types, the game's component types (through a callback, since the engine never includes the game),
// the scene list by build index, and the main loop.
//
//     engine::RuntimeOptions options;
//     options.assetRoot = "assets";
//     options.headless = options.noRender = true;
//     std::string error;
//     auto runtime = engine::Runtime::Create(options, game::RegisterGameComponents, &error);
//     runtime->LoadScene(1);
//     runtime->Run(engine::RunLimits::Frames(300));
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/GameHooks.h"
#include "engine/runtime/RuntimeOptions.h"

namespace engine {

class InputService;
class RenderService;

class Runtime {
public:
    using Registration = std::function<void(ComponentRegistry& registry)>;

    // nullptr, with a one-line reason in `error`, when the run cannot start (no assets folder, an
    // unreadable input script, a screenshot asked of a run that draws nothing, ...).
    static std::unique_ptr<Runtime> Create(const RuntimeOptions& options, const Registration& registerGame,
                                           std::string* error);
    ~Runtime();  // writes pending stored settings
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *engine_; }
    Content& content() { return *content_; }
    GameHooks& hooks() { return *hooks_; }
    InputService& input() { return *input_; }
    // The render service; its device is null in --no-render runs.
    RenderService* render() { return render_; }
    const RuntimeOptions& options() const { return options_; }

    // Loads the scene of a build index at once (start-up, tests); false when it failed (logged).
    bool LoadScene(int buildIndex);

    // One frame: the fixed frame time, or in a window the real time since the previous frame (the
    // engine counts a very long frame as a short one). Window events are handled first.
    void Frame();
    // The main loop, until a limit holds, the game quits, Escape is pressed or the window is closed, or
    // content failed to build (content().failures() says what).
    enum class StopReason { Frames, Condition, Quit, ContentFailed };
    StopReason Run(const RunLimits& limits);
    long framesRun() const { return framesRun_; }

    // A field of the report (the game's side goes through GameHooks, the same list).
    void AddReportField(const std::string& name, std::function<Json()> value) {
        hooks_->AddReportField(name, std::move(value));
    }
    // The state at this moment: frames, game time, seed, scene, levels played, and the game's fields.
    Json Report() const;
    // Milliseconds over the last frames (up to kTimedFrames): {"game": mean, "gameWorst": worst,
    // "draw": mean}, the game's share being the engine's frame less drawing; null before a frame.
    // Wall-clock times, so not part of Report(); the browser page reads them with it.
    Json FrameTimes() const;

    // Saves the frame drawn at the end of the next frame to `path` (needs drawing; logged otherwise).
    void RequestScreenshot(const std::string& path);
    // Saves the last frame drawn to `path` now; false (logged) when there is none or it cannot be written.
    bool SaveLastFrame(const std::string& path);

private:
    explicit Runtime(const RuntimeOptions& options);
    bool Start(const Registration& registerGame, std::string* error);
    bool BuildScene(Scene& scene, int buildIndex);
    // Window events: quit on close; false when the run should stop.
    bool HandleWindowEvents();
    float NextFrameTime();
    // A window's cap: the asked rate, else the display's refresh rate (60 when unknown).
    double FrameRateCap() const;
    // One turn of the main loop; false when the run stops (stopReason_ says why).
    bool LoopStep(const RunLimits& limits);

    RuntimeOptions options_;
    std::unique_ptr<Engine> engine_;
    InputService* input_ = nullptr;
    RenderService* render_ = nullptr;
    Content* content_ = nullptr;
    GameHooks* hooks_ = nullptr;
    long framesRun_ = 0;
    bool quit_ = false;
    StopReason stopReason_ = StopReason::Quit;
    bool haveLastFrame_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
    FramePacer pacer_;  // windows only: headless runs go as fast as they can
    // The game's own share of the last frames (the engine's frame less drawing), milliseconds, and the
    // drawing's: what a page can read to see the cost of play apart from the cost of the picture.
    static constexpr int kTimedFrames = 60;
    std::array<float, kTimedFrames> gameMs_{};
    std::array<float, kTimedFrames> drawMs_{};
    long timedFrames_ = 0;
};

}  // namespace engine
