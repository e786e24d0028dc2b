#include "game/services/RegisterServices.h"

namespace game {

void RegisterServicesComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
