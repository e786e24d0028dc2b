#pragma once
// The game's managers, the real HUD canvas (templates/ui/Canvas_UIManager.json) and two small levels,
// built headless for the HUD and result panel tests. Levels have a stage camera and the overview
// (no camera components: nothing is drawn) and 5 moves.
#include <string>

#include "UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/balls/PointManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyManager.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/StartPanel.h"

namespace testing_support {

class HudWorld : public UiWorld {
public:
    static constexpr int kLevelMoves = 5;

    // `storedLevel` and `storedMoney` are written to the stored settings before the scene is built.
    explicit HudWorld(int storedLevel = 1, int storedMoney = 0) {
        using nlohmann::json;
        engine().settings().SetInt("level", storedLevel);
        engine().settings().SetInt("money", storedMoney);
        for (const char* name : {"levels/hud_a.json", "levels/hud_b.json"}) AddTemplate(name, Level(name));
        const json objects = json::array({
            {{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}},
            {{"name", "LevelManager"},
             {"components",
              {{{"type", "LevelManager"},
                {"creatLevelPosition", "Levels"},
                {"levelPrefabContainer", {"levels/hud_a.json", "levels/hud_b.json"}}}}}},
            {{"name", "PoolManager"}, {"components", {{{"type", "PoolManager"}}}}},
            {{"name", "PointManager"}, {"components", {{{"type", "PointManager"}}}}},
            {{"name", "CameraManager"}, {"components", {{{"type", "CameraManager"}}}}},
            {{"template", "templates/ui/Canvas_UIManager.json"}},
            {{"name", "MoneyManager"}, {"components", {{{"type", "MoneyManager"}}}}},
            {{"name", "Levels"}},
        });
        loaded_ = LoadScene(objects);
        EXPECT_TRUE(loaded_);
    }
    bool loaded() const { return loaded_; }

    game::StartPanel& hud() { return *game::StartPanel::Panel(); }
    game::PointManager& points() { return *game::PointManager::Instance(); }
    game::MoneyManager& money() { return *game::MoneyManager::Instance(); }
    game::LevelManager& levels() { return *game::LevelManager::Instance(); }
    engine::SceneObject& hudObject() { return hud().gameObject(); }
    engine::SceneObject& completedObject() { return *hud().com; }
    engine::SceneObject& failObject() { return *hud().fail; }

    engine::Transform& At(const std::string& path) {
        engine::Transform* t = scene().Find("Canvas_UIManager")->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    engine::Button& ButtonAt(const std::string& path) { return *At(path).gameObject().GetComponent<engine::Button>(); }
    const std::string& TextAt(const std::string& path) { return At(path).gameObject().GetComponent<engine::Text>()->text; }

    // Runs until the intro has opened the start gate (3.5 s after the level load, plus a margin).
    void WaitForIntro() { Step(3.7f); }

private:
    static nlohmann::json Level(const std::string& name) {
        return {{"name", name},
                {"components",
                 {{{"type", "LevelItem"},
                   {"cameraContainer", {"Cameras/Stage0", "Cameras/Overview"}},
                   {"pointNumber", kLevelMoves},
                   {"targeContainer", {"Targets/Target0"}}}}},
                {"children",
                 {{{"name", "Cameras"},
                   {"children",
                    {{{"name", "Stage0"}, {"active", true}}, {{"name", "Overview"}, {"active", false}}}}},
                  {{"name", "Targets"}, {"children", {{{"name", "Target0"}, {"position", {0, 0, 25}}}}}}}}};
    }
    bool loaded_ = false;
};

}  // namespace testing_support
