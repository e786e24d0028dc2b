#include "game/ui/RegisterUi.h"

namespace game {

void RegisterUiComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
