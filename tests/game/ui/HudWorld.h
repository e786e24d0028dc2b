#pragma once
// The game's managers, the real HUD canvas (templates/ui/Canvas_UIManager.json) and two small levels,
// with the game scene's developer objects (the run report, the --finish runner), built headless for
// the HUD and result panel tests. Levels have a stage camera and the overview
// (no camera components: nothing is drawn) and 5 moves.
#include <string>

#include "UiWorld.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/balls/PointManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyManager.h"
#include "game/services/VibratorManager.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/NextButton.h"
#include "game/ui/StartPanel.h"

namespace testing_support {

class HudWorld : public UiWorld {
public:
    static constexpr int kLevelMoves = 5;

    // The stored level counter, balance and haptics switch are written before the scene is built.
    explicit HudWorld(int storedLevel = 1, int storedMoney = 0, bool haptics = true,
                      engine::FinishRequest finish = engine::FinishRequest::None) {
        using nlohmann::json;
        game::VibratorManager::ResetForNewRun();  // the haptics switch is class-wide: one run per world
        runtime().hooks().requests().finish = finish;
        engine().settings().SetInt("level", storedLevel);
        engine().settings().SetInt("money", storedMoney);
        if (!haptics) engine().settings().SetInt("VibratorEnable", 0);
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
            // The game scene's developer objects: the run report and the --finish runner.
            {{"name", "PlayReport"}, {"components", {{{"type", "PlayReport"}}}}},
            {{"name", "FinishRun"}, {"components", {{{"type", "FinishRun"}}}}},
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
    engine::Button& ButtonAt(const std::string& path) {
        return *At(path).gameObject().GetComponent<engine::Button>();
    }
    const std::string& TextAt(const std::string& path) {
        return At(path).gameObject().GetComponent<engine::Text>()->text;
    }

    // Runs until the intro has opened the start gate (3.5 s after the level load, plus a margin).
    void WaitForIntro() { Step(3.7f); }

    // The centre of a UI element in window pixels.
    glm::vec2 PixelsOf(const std::string& path) {
        auto* rect = dynamic_cast<engine::RectTransform*>(&At(path));
        engine::Canvas* canvas = engine::RectTransformUtility::CanvasOf(*rect);
        return canvas->PixelRect(*rect).center();
    }
    engine::InputService& input() { return runtime().input(); }
    // A finger tap (press one frame, release the next) at a pixel point or on a UI element.
    void Tap(glm::vec2 pixels) {
        input().Press(pixels);
        Frame();
        input().Release(pixels);
        Frame();
    }
    void Tap(const std::string& path) { Tap(PixelsOf(path)); }
    // A mouse click (left button), no touch.
    void MouseClick(glm::vec2 pixels) {
        engine::InputEvent down;
        down.type = engine::InputEvent::Type::PointerDown;
        down.position = pixels;
        input().Push(down);
        Frame();
        engine::InputEvent up = down;
        up.type = engine::InputEvent::Type::PointerUp;
        input().Push(up);
        Frame();
    }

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
