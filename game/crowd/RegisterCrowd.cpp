#include "game/crowd/RegisterCrowd.h"

namespace game {

void RegisterCrowdComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
