/*
 * Registers named report fields with the hooks, each as a callback that captures nothing and looks
 * up what it needs when it is called. The callbacks therefore hold no pointer to a panel or
 * manager that a level change could replace. A field whose source is absent still gives a value:
 * JSON null, or a fixed name for the outcome and the screen.
 */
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
        // A button that is not set counts as not interactable, so a price is still reported for
        // it.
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
    // Where the pointer hand's fingertip (its pivot) is, as a fraction of the screen from its
    // top-left corner; null when no hand is shown.
    hooks.AddReportField("hand", [] {
        // Only the first hand found is reported. The walk starts at the hand itself and climbs its
        // parents, stopping at the nearest Canvas, whose mapping turns the hand's origin into
        // screen pixels.
        const auto hands = engine::Engine::Current().scene().FindObjectsOfType<HandFollow>();
        if (hands.empty()) return Json();
        const engine::Canvas* canvas = nullptr;
        for (const engine::Transform* t = &hands.front()->transform(); t && !canvas; t = t->parent())
            canvas = t->gameObject().GetComponent<engine::Canvas>();
        if (!canvas) return Json();
        const glm::vec2 pixels =
            canvas->CanvasToScreen(canvas->PlacementOf(hands.front()->transform()).origin);
        // The y is flipped because the pixels count up from the bottom edge: y 1440 on a screen
        // 1920 high gives 1 - 0.75 = 0.25 from the top.
        return Json{pixels.x / engine::Screen::width(), 1.0f - pixels.y / engine::Screen::height()};
    });
    hooks.AddReportField("sound", [] { return Json(SoundManager::SoundEnable()); });
    hooks.AddReportField("screen", [] {
        StartPanel* hud = StartPanel::Panel();
        return Json(std::string(hud ? hud->ScreenName() : "none"));
    });
}

}  // namespace game
