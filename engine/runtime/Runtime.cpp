#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputService.h"
#include "engine/input/SdlInput.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/HeapPages.h"
#include "engine/platform/Register.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderService.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/ScreenButtons.h"
#include "engine/ui/UiModule.h"

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool ReadableFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    return static_cast<bool>(std::ifstream(path));
}

// Whether two paths name one file (through links and "..", whether or not the first exists yet).
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(a, ec) && fs::equivalent(a, b, ec)) return true;
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

}  // namespace

Runtime::Runtime(const RuntimeOptions& options) : options_(options) {
    if (options_.noRender) options_.headless = true;
}

Runtime::~Runtime() {
    if (input_) input_->StopRecording();
    if (engine_) engine_->settings().Flush();
}

std::unique_ptr<Runtime> Runtime::Create(const RuntimeOptions& options, const Registration& registerGame,
                                         std::string* error) {
    std::unique_ptr<Runtime> runtime(new Runtime(options));
    if (!runtime->Start(registerGame, error)) return nullptr;
    return runtime;
}

bool Runtime::Start(const Registration& registerGame, std::string* error) {
    // Refuse what cannot work before anything is built.
    std::error_code ec;
    if (options_.assetRoot.empty() || !std::filesystem::is_directory(options_.assetRoot, ec))
        return Fail(error, "no assets folder at '" + options_.assetRoot + "'");
    if (!options_.inputScript.empty() && !ReadableFile(options_.inputScript))
        return Fail(error, "cannot read the input script '" + options_.inputScript + "'");
    if (!options_.drawing() && (!options_.screenshotFile.empty() || options_.screenshotEvery > 0))
        return Fail(error, "screenshots need drawing; drop --no-render");
    if (options_.screenshotEvery < 0) return Fail(error, "the screenshot interval must be positive");
    if (options_.screenshotEvery > 0 && options_.screenshotDir.empty())
        return Fail(error, "screenshots every few seconds need a folder");
    if (options_.width < 1 || options_.height < 1 || options_.width > 16384 || options_.height > 16384)
        return Fail(error, "the window size must be between 1 and 16384 pixels each way");
    if (!(options_.fixedFrameTime >= 0 && options_.fixedFrameTime <= 1))  // NaN fails both
        return Fail(error, "the frame time must be between 0 and 1 second");
    if (!options_.recordFile.empty() && !options_.inputScript.empty() &&
        SameFile(options_.recordFile, options_.inputScript))
        return Fail(error, "the recording '" + options_.recordFile +
                               "' would overwrite the input script it plays; record to another file");

    // Before anything is built, so that the scene's objects lie in the reserved room.
    if (options_.hugePageHeap) UseHugePagesForHeap();
    engine_ = std::make_unique<Engine>();
    Engine& engine = *engine_;
    engine.random().Seed(options_.seed);
    if (!options_.dataDir.empty()) engine.settings().Open(options_.dataDir);

    // Services take part in each frame phase in the order they are added here (input, platform, render,
    // UI, physics, tweens); within a phase only services sharing that hook meet.
    auto assets = std::make_shared<AssetDatabase>(options_.assetRoot);
    content_ = &engine.AddService(std::make_unique<Content>(assets));
    hooks_ = &engine.AddService(std::make_unique<GameHooks>());

    // Input first: a bad script or record file refuses the run before anything else starts.
    input_ = &InstallInput(engine, {options_.width, options_.height});
    if (!options_.inputScript.empty())
        if (std::string problem = input_->LoadScript(options_.inputScript); !problem.empty())
            return Fail(error, problem);
    if (!options_.recordFile.empty())
        if (std::string problem = input_->StartRecording(options_.recordFile); !problem.empty())
            return Fail(error, problem);

    PlatformOptions platform;
    platform.dataDir = options_.dataDir;
    platform.hapticDevice = options_.hapticDevice && options_.windowed();
    InstallPlatform(engine, platform);
    InstallAudio(engine, {options_.audioDevice, !options_.windowed()});

    RenderOptions render;
    render.backend = options_.noRender   ? RenderBackend::None
                     : options_.headless ? RenderBackend::Offscreen
                                         : RenderBackend::Window;
    render.width = options_.width;
    render.height = options_.height;
    render.title = options_.title;
    render.msaa = options_.msaa;
    InstallRender(engine, render);
    render_ = engine.GetService<RenderService>();
    if (render_ && options_.headless && options_.drawOnlyForCaptures) render_->SetDrawOnlyForCaptures(true);
    if (render_ && options_.screenshotEvery > 0)
        render_->CaptureEvery(options_.screenshotEvery, options_.screenshotDir);

    // The UI draws through the render service, installed just before it.
    InstallUi(engine);
    InstallPhysics(engine);
    InstallTween(engine);

    ComponentRegistry& registry = content_->registry();
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    if (registerGame) registerGame(registry);

    engine.SetSceneBuilder([this](Scene& scene, int buildIndex) { return BuildScene(scene, buildIndex); });
    if (options_.windowed()) {
        // A browser calls each frame at the display's rate itself: sleeping there only loses frames.
        pacer_.SetRate(FrameLoopIsPaced() ? 0 : FrameRateCap());
        Log::Debug("runtime",
                   "runtime: frame rate cap " +
                       (pacer_.rate() > 0 ? std::to_string(static_cast<int>(pacer_.rate())) : "none"));
    }
    return true;
}

double Runtime::FrameRateCap() const {
    if (options_.framesPerSecond >= 0) return options_.framesPerSecond;
    constexpr double kUnknownRefresh = 60;
    SDL_Window* window = render_ && render_->device() ? render_->device()->Window() : nullptr;
    if (!window) return kUnknownRefresh;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kUnknownRefresh;
    return mode.refresh_rate;
}

bool Runtime::BuildScene(Scene& scene, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(options_.scenes.size())) {
        Log::Error("runtime", "runtime: there is no scene of build index " + std::to_string(buildIndex) +
                                  " (the build has " + std::to_string(options_.scenes.size()) + ")");
        return false;
    }
    return content_->LoadSceneFile(scene, options_.scenes[buildIndex]);
}

bool Runtime::LoadScene(int buildIndex) {
    return engine_->LoadSceneNow(buildIndex);
}

bool Runtime::HandleWindowEvents() {
    // Only a window has events; headless runs leave SDL's queue alone.
    if (!options_.windowed() || !render_ || !render_->device() || !render_->device()->Window()) return !quit_;
    // Pointer positions are in the drawable's pixels, which a high-DPI window or a browser page at a
    // device pixel ratio above 1 has more of than window units.
    input_->sdl().FollowWindow(*input_, render_->device()->Window());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        FeedSdlEvent(event);
    }
    return !quit_;
}

float Runtime::NextFrameTime() {
    if (options_.fixedFrameTime > 0 || !options_.windowed()) return options_.frameTime();
    const auto now = std::chrono::steady_clock::now();
    float seconds = 1.0f / 60.0f;
    if (haveLastFrame_) seconds = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    haveLastFrame_ = true;
    // The engine counts a long frame as at most a third of a second; never hand it a negative one.
    return seconds < 0 ? 0 : seconds;
}

void Runtime::Frame() {
    if (!HandleWindowEvents()) return;
    const float frameTime = NextFrameTime();
    const auto start = std::chrono::steady_clock::now();
    engine_->Frame(frameTime);
    const double frameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double drawMs = render_ ? render_->lastRenderSeconds() * 1000.0 : 0.0;
    gameMs_[timedFrames_ % kTimedFrames] = static_cast<float>(std::max(frameMs - drawMs, 0.0));
    drawMs_[timedFrames_ % kTimedFrames] = static_cast<float>(drawMs);
    ++timedFrames_;
    FollowHeapGrowth();
    ++framesRun_;
    // Without vsync (Xvfb, some drivers) a window would draw as fast as it can: sleep out the frame.
    pacer_.Wait();
    // Escape quits a window run (the game and input scripts own every other key); a browser page stays.
    if (options_.windowed() && FrameLoopCanEnd() && Input::GetKeyDown(Key::Escape)) quit_ = true;
}

Runtime::StopReason Runtime::Run(const RunLimits& limits) {
    // The page also reads how long the last frames took; the run report leaves that out, being the
    // same for the same seed and input.
    PublishState([this] {
        Json report = Report();
        report["frameMs"] = FrameTimes();
        return report.dump();
    });
    // The loop keeps its own copy of the limits: in a browser this call never returns.
    RunFrameLoop([this, limits] { return LoopStep(limits); });
    return stopReason_;
}

bool Runtime::LoopStep(const RunLimits& limits) {
    auto stop = [this](StopReason reason) {
        stopReason_ = reason;
        return false;
    };
    if (limits.frames > 0 && framesRun_ >= limits.frames) return stop(StopReason::Frames);
    if (!HandleWindowEvents() || engine_->quitRequested()) return stop(StopReason::Quit);
    Frame();
    if (!content_->failures().empty()) return stop(StopReason::ContentFailed);
    if (engine_->quitRequested() || quit_) return stop(StopReason::Quit);
    if (limits.stop && limits.stop()) return stop(StopReason::Condition);
    return true;
}

Json Runtime::Report() const {
    Json report = Json::object();
    report["frames"] = framesRun_;
    report["gameTime"] = engine_->time().time();  // seconds of game time
    report["time"] = engine_->time().time();      // the same, under its first name
    report["seed"] = options_.seed;
    report["scene"] = engine_->scene().buildIndex();
    if (hooks_->HasLevelsPlayedQuery()) report["levelsPlayed"] = hooks_->LevelsPlayed();
    // Where the pointer and the buttons are, as fractions of the screen from its top-left corner: a
    // page or a test presses them at any size and pixel ratio without knowing the layout.
    const glm::vec2 screen(Screen::width(), Screen::height());
    auto fromTop = [&](glm::vec2 pixels) {
        return glm::vec2(pixels.x / screen.x, 1.0f - pixels.y / screen.y);
    };
    const glm::vec2 pointer = fromTop(Input::mousePosition());
    report["pointer"] = {pointer.x, pointer.y};
    Json buttons = Json::array();
    for (const ScreenButton& b : ScreenButtons(engine_->scene())) {
        const glm::vec2 topLeft = fromTop({b.pixels.x, b.pixels.y + b.pixels.height});
        buttons.push_back({{"name", b.name},
                           {"x", topLeft.x},
                           {"y", topLeft.y},
                           {"width", b.pixels.width / screen.x},
                           {"height", b.pixels.height / screen.y},
                           {"interactable", b.interactable}});
    }
    report["buttons"] = std::move(buttons);
    const Json fields = hooks_->ReportFields();
    for (const auto& [name, value] : fields.items()) report[name] = value;
    return report;
}

Json Runtime::FrameTimes() const {
    // Over the last frames (up to kTimedFrames): the game's mean and worst, the drawing's mean.
    const long timed = std::min<long>(timedFrames_, kTimedFrames);
    if (timed == 0) return Json();
    float game = 0, worst = 0, draw = 0;
    for (long i = 0; i < timed; ++i) {
        game += gameMs_[i];
        worst = std::max(worst, gameMs_[i]);
        draw += drawMs_[i];
    }
    return {{"game", game / timed}, {"gameWorst", worst}, {"draw", draw / timed}};
}

void Runtime::RequestScreenshot(const std::string& path) {
    if (!render_ || !render_->device()) {
        Log::Warning("runtime",
                     "runtime: no screenshot '" + path + "': this run draws nothing (--no-render)");
        return;
    }
    render_->RequestCapture(path);
}

bool Runtime::SaveLastFrame(const std::string& path) {
    if (!render_) {
        Log::Warning("runtime",
                     "runtime: no screenshot '" + path + "': this run draws nothing (--no-render)");
        return false;
    }
    return render_->SaveLastFrame(path);
}

}  // namespace engine
