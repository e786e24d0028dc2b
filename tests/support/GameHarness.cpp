/*
 * Runs the real game under a test's control, one fixed frame at a time. The constructor starts the
 * runtime, applies the options and loads the scene, and records any failure for loaded() and
 * error(). Tests then alternate between input calls, which only queue a pointer or key event, and
 * stepping calls, which run the frames that consume it. Aiming at world points, canvas points or
 * UI elements first turns the target into a screen fraction and then goes through the same press
 * and move calls.
 */
#include "support/GameHarness.h"

#include <cmath>

#include "engine/content/LoadContext.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/GameComponents.h"
#include "game/services/VibratorManager.h"

namespace testing_support {

// The order matters: the haptics cache is reset before the runtime exists, and the requests and
// stored settings are in place before the scene loads, so that its start-up code already finds
// them.
GameHarness::GameHarness(HarnessOptions options) {
    engine::RuntimeOptions o;
    o.assetRoot = options.assets;
    o.dataDir = dataDir_.path();
    o.seed = options.seed;
    o.headless = true;
    o.noRender = !options.render;
    o.fixedFrameTime = kFrameTime;
    o.width = options.width;
    o.height = options.height;
    o.hapticDevice = false;
    o.audioDevice = options.audio;
    o.msaa = 1;  // pictures in tests need no smoothing, and the software renderer is much faster without
    // The haptics switch is cached class-wide for a run; each harness is a new run.
    game::VibratorManager::ResetForNewRun();
    runtime_ = engine::Runtime::Create(o, options.components, &error_);
    // Leaves loaded_ false, with the reason in error_. Frame, time and Find cope with a missing
    // runtime, but the input calls use it directly, so a test should assert loaded() first.
    if (!runtime_) return;

    auto& requests = runtime_->hooks().requests();
    requests.autoplay = options.autoplay;
    requests.finish = options.finish;
    requests.dev = options.dev;
    requests.watch = options.watch;
    for (const auto& [key, value] : options.settings) engine().settings().SetInt(key, value);

    // Marks where the log stands, so that only lines written during the load are judged below.
    const size_t linesBefore = log_.lines().size();
    loaded_ = runtime_->LoadScene(options.scene);
    // A scene that loads with content errors in templates it instantiates at once is not a good start.
    for (size_t i = linesBefore; i < log_.lines().size(); ++i)
        if (log_.lines()[i].rfind("content: ", 0) == 0) {
            // Searching from position 0 makes this a prefix test. One such line fails the load
            // even if LoadScene returned true, and the first one is kept as the error.
            loaded_ = false;
            if (error_.empty()) error_ = log_.lines()[i];
        }
    // Gives error() something to say when the load failed without logging a content error.
    if (!loaded_ && error_.empty())
        error_ = "the scene of build index " + std::to_string(options.scene) + " did not load";
    finger_ = FractionToPixels({0.5f, 0.5f});
}

// Members go in reverse order of declaration: the runtime shuts down first, while its data folder
// and the log capture still exist.
GameHarness::~GameHarness() = default;

void GameHarness::Frame() {
    if (runtime_) runtime_->Frame();
}

void GameHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void GameHarness::Step(float seconds) {
    // Rounds up to whole frames: 0.02 s is 1.2 frames and runs 2. The small allowance absorbs
    // float error, so that 1 s coming out a hair above 60 does not run a 61st frame.
    Frames(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-3f)));
}

bool GameHarness::StepUntil(const std::function<bool()>& done, float timeoutSeconds) {
    // A 5 s timeout allows about 300 frames. The condition is first checked after a frame, so one
    // frame runs even if it already holds, and a timeout of zero returns false without running
    // any.
    const int limit = static_cast<int>(std::ceil(timeoutSeconds / kFrameTime));
    for (int i = 0; i < limit; ++i) {
        Frame();
        if (done()) return true;
    }
    return false;
}

double GameHarness::time() const {
    return runtime_ ? runtime_->engine().time().time() : 0.0;
}

glm::vec2 GameHarness::FractionToPixels(glm::vec2 fraction) const {
    return runtime_->input().FractionToPixels(fraction);
}

void GameHarness::PressAt(glm::vec2 fraction) {
    // Remembered in pixels so that Release can lift the finger where it last was.
    finger_ = FractionToPixels(fraction);
    runtime_->input().Press(finger_);
}

void GameHarness::MoveTo(glm::vec2 fraction) {
    finger_ = FractionToPixels(fraction);
    runtime_->input().Move(finger_);
}

void GameHarness::Release() {
    runtime_->input().Release(finger_);
}

void GameHarness::Tap(glm::vec2 fraction, float holdSeconds) {
    PressAt(fraction);
    Step(holdSeconds);
    Release();
    // The release takes effect in the next frame, so this extra frame lets the game see it before
    // the call returns. The default hold of 0.1 s thus runs 6 + 1 frames.
    Frame();
}

std::optional<glm::vec2> GameHarness::WorldToFraction(const glm::vec3& world) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    // The depth is dropped, so a result does not prove that the point is visible; only a missing
    // camera gives nullopt.
    const glm::vec3 pixels = camera->WorldToScreenPoint(world);
    return runtime_->input().PixelsToFraction(glm::vec2(pixels));
}

void GameHarness::PressAtWorld(const glm::vec3& world) {
    if (auto fraction = WorldToFraction(world))
        PressAt(*fraction);
    else
        ADD_FAILURE() << "no main camera to aim the finger with";
}

void GameHarness::MoveToWorld(const glm::vec3& world) {
    if (auto fraction = WorldToFraction(world))
        MoveTo(*fraction);
    else
        ADD_FAILURE() << "no main camera to aim the finger with";
}

void GameHarness::PressKey(engine::Key key) {
    runtime_->input().PressKey(key);
}

std::optional<glm::vec2> GameHarness::CanvasToFraction(glm::vec2 canvasPoint) const {
    const auto canvases = engine::Canvas::ScreenCanvases(runtime_->engine().scene());
    if (canvases.empty()) return std::nullopt;
    const glm::vec2 screen(runtime_->input().windowSize());
    const glm::vec2 pixels =
        engine::RectTransformUtility::CanvasCentreToScreen(canvasPoint, screen, canvases[0]->size());
    return runtime_->input().PixelsToFraction(pixels);
}

void GameHarness::PressAtCanvas(glm::vec2 canvasPoint) {
    if (auto fraction = CanvasToFraction(canvasPoint))
        PressAt(*fraction);
    else
        ADD_FAILURE() << "no screen canvas to aim the finger with";
}

void GameHarness::MoveToCanvas(glm::vec2 canvasPoint) {
    if (auto fraction = CanvasToFraction(canvasPoint))
        MoveTo(*fraction);
    else
        ADD_FAILURE() << "no screen canvas to aim the finger with";
}

std::optional<glm::vec2> GameHarness::UiFraction(const std::string& path) const {
    engine::SceneObject* object = Find(path);
    if (!object) return std::nullopt;
    auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform());
    const engine::Canvas* canvas = rect ? engine::RectTransformUtility::CanvasOf(*rect) : nullptr;
    if (!canvas) return std::nullopt;
    return runtime_->input().PixelsToFraction(canvas->PixelRect(*rect).center());
}

bool GameHarness::TapUi(const std::string& path, float holdSeconds) {
    const auto fraction = UiFraction(path);
    if (!fraction) {
        ADD_FAILURE() << "no UI element at '" << path << "'";
        return false;
    }
    Tap(*fraction, holdSeconds);
    return true;
}

engine::SceneObject* GameHarness::Find(const std::string& path) const {
    if (!runtime_) return nullptr;
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (engine::SceneObject* root : runtime_->engine().scene().Roots()) {
        if (root->destroyRequested() || root->name() != first) continue;
        if (engine::SceneObject* found = engine::FindByPath(*root, rest)) return found;
    }
    return nullptr;
}

}  // namespace testing_support
