#pragma once
#include "engine/content/ComponentRegistry.h"

namespace game {

// Registers the developer components (the built-in player, the run report).
void RegisterDevComponents(engine::ComponentRegistry& registry);

}  // namespace game
