/*
 * Ties each feedback component class to a name in the registry; the sample entries in the headers
 * carry these same strings as "type", so a string changed here no longer matches data written with
 * the old one.
 */
#include "game/feedback/RegisterFeedback.h"

#include "engine/content/ComponentRegistry.h"
#include "game/feedback/FailNeedLabel.h"
#include "game/feedback/GetReadyHint.h"
#include "game/feedback/HoldDemo.h"
#include "game/feedback/MissedPressMark.h"
#include "game/feedback/NoMovesShake.h"
#include "game/feedback/PanelConfetti.h"

namespace game {

void RegisterFeedbackComponents(engine::ComponentRegistry& registry) {
    registry.Register<GetReadyHint>("GetReadyHint");
    registry.Register<NoMovesShake>("NoMovesShake");
    registry.Register<FailNeedLabel>("FailNeedLabel");
    registry.Register<PanelConfetti>("PanelConfetti");
    registry.Register<MissedPressMark>("MissedPressMark");
    registry.Register<HoldDemo>("HoldDemo");
}

}  // namespace game
