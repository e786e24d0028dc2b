/*
 * Ties the service starters and the two settings toggles to their type names, so scene content can
 * create them; the names must match that content.
 */
#include "game/services/RegisterServices.h"

#include "game/services/FBInitializer.h"
#include "game/services/GAInitializer.h"
#include "game/services/SoundBtnUI.h"
#include "game/services/VibratorBtnUI.h"

namespace game {

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
    registry.Register<GAInitializer>("GAInitializer");
    registry.Register<FBInitializer>("FBInitializer");
    registry.Register<VibratorBtnUI>("VibratorBtnUI");
    registry.Register<SoundBtnUI>("SoundBtnUI");
}

}  // namespace game
