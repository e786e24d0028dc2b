/*
 * Registers one callback per HUD figure of the run report. Each looks up its PointManager or
 * StartPanel at the moment it is called and holds no pointer, so it can be registered before they
 * exist. While they are absent the figures are JSON null, the outcome is the name of None and the
 * screen is "none".
 */
#include "game/dev/HudReport.h"

#include <string>

#include "engine/runtime/GameHooks.h"
#include "game/balls/PointManager.h"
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
        // For speed and income the button pointer is tested first, so a missing button reads as
        // not interactable.
        return Json{{"moves", entry(hud->MoveMoney(), hud->MoveUpInteractable())},
                    {"speed", entry(hud->SpeedMoney(), hud->SpeedUp && hud->SpeedUp->interactable)},
                    {"income", entry(hud->IncomeMoney(), hud->IncomeUp && hud->IncomeUp->interactable)}};
    });
    hooks.AddReportField("outcome", [] {
        StartPanel* hud = StartPanel::Panel();
        return Json(
            std::string(StartPanel::OutcomeName(hud ? hud->LastOutcome() : StartPanel::Outcome::None)));
    });
    hooks.AddReportField("screen", [] {
        StartPanel* hud = StartPanel::Panel();
        return Json(std::string(hud ? hud->ScreenName() : "none"));
    });
}

}  // namespace game
