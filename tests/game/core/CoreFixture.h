#pragma once
// A small game world built in code for the core and services tests: an engine with the content
// service and every game and physics component type registered, templates and scenes given as JSON,
// and the stored settings in a temporary data folder (kept across "launches" of the same fixture).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsModule.h"
#include "game/GameComponents.h"
#include "support/TempDir.h"

namespace testing_support {

class CoreWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit CoreWorld(const std::string& dataDir = {}) {
        engine_ = std::make_unique<engine::Engine>();
        engine_->settings().Open(dataDir.empty() ? data_.path() : dataDir);
        assets_ = std::make_shared<engine::AssetDatabase>(CROWDBURST_SOURCE_ASSETS);
        content_ = &engine_->AddService(std::make_unique<engine::Content>(assets_));
        game::RegisterGameComponents(content_->registry());
        engine::RegisterPhysicsComponents(content_->registry());
    }

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return engine_->scene(); }
    engine::Content& content() { return *content_; }
    engine::ComponentRegistry& registry() { return content_->registry(); }
    const std::string& dataDir() const { return data_.path(); }

    // Makes `json` available under the asset path `name` (wins over a file of that name).
    const engine::Template* AddTemplate(const std::string& name, nlohmann::json json) {
        return assets_->Register<engine::Template>(name,
                                                   std::make_unique<engine::Template>(name, std::move(json)));
    }
    // Builds a scene given as {"objects": [...]} into the current scene; creation steps run at once.
    bool LoadScene(nlohmann::json objects) {
        const std::string name = "scenes/test_" + std::to_string(++scenes_) + ".json";
        AddTemplate(name, nlohmann::json{{"name", "test"}, {"objects", std::move(objects)}});
        return content_->LoadSceneFile(scene(), name);
    }

    void Frame(float seconds = kFrame) { engine_->Frame(seconds); }
    // Runs frames of kFrame until `seconds` of game time have passed.
    void Step(float seconds) {
        const long frames = static_cast<long>(seconds / kFrame + 0.5f);
        for (long i = 0; i < frames; ++i) Frame();
    }
    double Now() { return engine_->time().time(); }

private:
    TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::AssetDatabase> assets_;
    engine::Content* content_ = nullptr;
    int scenes_ = 0;
};

}  // namespace testing_support
