#include "game/dev/HudReport.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/GameHooks.h"
#include "engine/ui/Canvas.h"
#include "game/balls/HandFollow.h"
#include "game/balls/PointManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/StartPanel.h"

namespace game {

void AddHudReportFields(engine::GameHooks& hooks) {
    using engine::Json;
    hooks.AddReportField("moves", [] {
        PointManager* points = PointManager::Instance();
        return points ? Json(points->NumberPoint()) : Json();
    });
    hooks.AddReportField("inflateSpeed", [] {
        PointManager* points = PointManager::Instance();
        return points ? Json(points->inflateSpeed) : Json();
    });
    hooks.AddReportField("upgrades", [] {
        StartPanel* hud = StartPanel::Panel();
        if (!hud) return Json();
        auto entry = [](int price, bool interactable) {
            return Json{{"price", price}, {"interactable", interactable}};
        };
        return Json{{"moves", entry(hud->MoveMoney(), hud->MoveUpInteractable())},
                    {"speed", entry(hud->SpeedMoney(), hud->SpeedUp && hud->SpeedUp->interactable)},
                    {"income", entry(hud->IncomeMoney(), hud->IncomeUp && hud->IncomeUp->interactable)}};
    });
    hooks.AddReportField("outcome", [] {
        StartPanel* hud = StartPanel::Panel();
        return Json(
            std::string(StartPanel::OutcomeName(hud ? hud->LastOutcome() : StartPanel::Outcome::None)));
    });
    // The pointer hand's centre as a fraction of the screen from its top-left corner (null when
    // there is no hand on a screen canvas).
    hooks.AddReportField("hand", [] {
        engine::Scene& scene = engine::Engine::Current().scene();
        const auto hands = scene.FindObjectsOfType<HandFollow>();
        engine::SceneObject* canvasObject = scene.Find("Canvas_UIManager");
        const engine::Canvas* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
        if (hands.empty() || !canvas) return Json();
        const glm::vec2 pixels =
            canvas->CanvasToScreen(canvas->PlacementOf(hands.front()->transform()).Center());
        return Json{pixels.x / engine::Screen::width(), 1.0f - pixels.y / engine::Screen::height()};
    });
    hooks.AddReportField("sound", [] { return Json(SoundManager::SoundEnable()); });
    hooks.AddReportField("screen", [] {
        StartPanel* hud = StartPanel::Panel();
        return Json(std::string(hud ? hud->ScreenName() : "none"));
    });
}

}  // namespace game
