#pragma once
// A headless engine with every module installed (tweens, UI event system, input) for the HUD and
// coin-fly tests: scenes are given as JSON and built into the current scene; frames are 1/60 s.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/runtime/Runtime.h"
#include "game/GameComponents.h"
#include "support/TempDir.h"

namespace testing_support {

class UiWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    UiWorld() {
        engine::RuntimeOptions options;
        options.assetRoot = CROWDBURST_SOURCE_ASSETS;
        options.dataDir = data_.path();
        options.headless = options.noRender = true;
        options.fixedFrameTime = kFrame;
        std::string error;
        runtime_ = engine::Runtime::Create(options, game::RegisterGameComponents, &error);
        EXPECT_TRUE(runtime_) << error;
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::Engine& engine() { return runtime_->engine(); }
    engine::Scene& scene() { return engine().scene(); }
    engine::Content& content() { return runtime_->content(); }

    const engine::Template* AddTemplate(const std::string& name, nlohmann::json json) {
        return content().assets().Register<engine::Template>(
            name, std::make_unique<engine::Template>(name, std::move(json)));
    }
    // Builds {"objects": [...]} into the current scene; creation steps run at once.
    bool LoadScene(nlohmann::json objects) {
        const std::string name = "scenes/ui_test_" + std::to_string(++scenes_) + ".json";
        AddTemplate(name, nlohmann::json{{"name", "test"}, {"objects", std::move(objects)}});
        return content().LoadSceneFile(scene(), name);
    }

    void Frame() { runtime_->Frame(); }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void Step(float seconds) {
        const long frames = static_cast<long>(seconds / kFrame + 0.5f);
        for (long i = 0; i < frames; ++i) Frame();
    }

private:
    TempDir data_;
    std::unique_ptr<engine::Runtime> runtime_;
    int scenes_ = 0;
};

}  // namespace testing_support
