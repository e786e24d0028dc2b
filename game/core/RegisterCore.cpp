#include "game/core/RegisterCore.h"

namespace game {

void RegisterCoreComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
