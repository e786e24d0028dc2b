#pragma once
// Scenario tests on the real game: the runtime headless (no drawing unless asked), a fresh data folder,
// a seed, a fixed frame time of 1/60 s, the game scene loaded, scripted pointer input and log capture.
//
//     GameHarness game;                          // the game scene, build index 1
//     ASSERT_TRUE(game.loaded());
//     game.Step(4.0f);                           // the level intro
//     game.PressAt({0.5f, 0.7f});                // a finger down at the middle, 70% down the screen
//     game.Step(1.0f);
//     game.Release();
//     EXPECT_TRUE(game.StepUntil([&] { return game.log().Contains("..."); }, 10.0f));
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Key.h"
#include "engine/runtime/Runtime.h"
#include "game/GameComponents.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace testing_support {

struct HarnessOptions {
    int scene = 1;  // build index to load: 1 the game scene, 0 the boot scene
    uint64_t seed = 1;
    bool render = false;  // draw offscreen (screenshot tests); otherwise no drawing at all
    int width = 540;      // screen size, pixels
    int height = 960;
    std::map<std::string, int> settings;  // stored settings present before the scene loads ("level", "money")
    bool autoplay = false;                // the built-in player plays
    bool audio = false;                   // open a sound device (SDL_AUDIODRIVER picks it); else none
    bool dev = false;                     // developer mode (--dev): the P/O capture keys
    bool watch = false;                   // --watch: the level reloads when its files change
    engine::FinishRequest finish = engine::FinishRequest::None;
    std::string assets = CROWDBURST_SOURCE_ASSETS;
    // The component types content may name (a test's own pieces on top of the game's).
    engine::Runtime::Registration components = game::RegisterGameComponents;
};

class GameHarness {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The runtime started and the scene loaded without a content error.
    bool loaded() const { return loaded_; }
    // Why not, when it did not.
    const std::string& error() const { return error_; }

    engine::Runtime& runtime() { return *runtime_; }
    engine::Engine& engine() { return runtime_->engine(); }
    engine::Scene& scene() { return engine().scene(); }
    LogCapture& log() { return log_; }
    const std::string& dataDir() const { return dataDir_.path(); }

    // ---- time ----
    void Frame();  // one frame of 1/60 s
    void Frames(int count);
    void Step(float seconds);  // as many frames as cover `seconds`
    // Steps until `done` holds (checked after each frame); false when `timeoutSeconds` passed first.
    bool StepUntil(const std::function<bool()>& done, float timeoutSeconds);
    double time() const;  // game seconds so far
    // The --report object of this moment (frames, time, levels played and the game's own fields).
    engine::Json Report() const { return runtime_->Report(); }

    // ---- the finger (the primary pointer), applied in the next frame ----
    // Screen fractions from the top-left: {0, 0} top-left, {1, 1} bottom-right.
    void PressAt(glm::vec2 fraction);
    void MoveTo(glm::vec2 fraction);
    void Release();  // where the finger is
    // Press, hold for `seconds`, release.
    void Tap(glm::vec2 fraction, float holdSeconds = 0.1f);
    // World points through the main camera.
    void PressAtWorld(const glm::vec3& world);
    void MoveToWorld(const glm::vec3& world);
    // The screen fraction of a world point seen by the main camera; nullopt without a camera.
    std::optional<glm::vec2> WorldToFraction(const glm::vec3& world) const;
    void PressKey(engine::Key key);
    // Canvas points: canvas units from the centre of the (first) screen canvas, y up, as the game's
    // WorldToUGUI gives them.
    void PressAtCanvas(glm::vec2 canvasPoint);
    void MoveToCanvas(glm::vec2 canvasPoint);
    std::optional<glm::vec2> CanvasToFraction(glm::vec2 canvasPoint) const;
    // The screen fraction of the centre of a UI element (by path, as Find); nullopt when it is not a UI
    // element under a canvas.
    std::optional<glm::vec2> UiFraction(const std::string& path) const;
    // Taps the centre of a UI element (a button); false, with a test failure, when there is none.
    bool TapUi(const std::string& path, float holdSeconds = 0.05f);

    // ---- objects ----
    // By path from a root's name ("Canvas_UIManager/StartPanel/LevelUp"); active or not; nullptr if none.
    engine::SceneObject* Find(const std::string& path) const;
    template <class T>
    T* Get(const std::string& path) const {
        engine::SceneObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The first component of type T in the scene (inactive objects included).
    template <class T>
    T* FindComponent() const {
        auto all = runtime_->engine().scene().FindObjectsOfType<T>(true);
        for (T* c : all)
            if (!c->gameObject().destroyRequested()) return c;
        return nullptr;
    }

private:
    glm::vec2 FractionToPixels(glm::vec2 fraction) const;

    LogCapture log_;  // first: captures the start-up lines too
    TempDir dataDir_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool loaded_ = false;
    std::string error_;
    glm::vec2 finger_{0.5f, 0.5f};  // last finger position, pixels
};

}  // namespace testing_support
