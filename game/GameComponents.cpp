/*
 * Puts the registration functions of the game's areas behind a single call.
 */
#include "game/GameComponents.h"

#include "game/balls/RegisterBalls.h"
#include "game/core/RegisterCore.h"
#include "game/crowd/RegisterCrowd.h"
#include "game/dev/RegisterDev.h"
#include "game/feedback/RegisterFeedback.h"
#include "game/services/RegisterServices.h"
#include "game/ui/RegisterUi.h"
#include "game/world/RegisterWorld.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterBallsComponents(registry);
    RegisterCrowdComponents(registry);
    // engine/ui/UiModule.h declares the same name in the argument's namespace; including it here
    // would add that function to this call's candidates through argument-dependent lookup.
    RegisterUiComponents(registry);
    RegisterServicesComponents(registry);
    RegisterDevComponents(registry);
    RegisterWorldComponents(registry);
    RegisterFeedbackComponents(registry);
}

}  // namespace game
