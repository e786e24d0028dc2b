#pragma once
#include "engine/content/ComponentRegistry.h"

namespace game {

// Registers this subsystem's component types for content files, under their class names.
void RegisterBallsComponents(engine::ComponentRegistry& registry);

}  // namespace game
