#pragma once
// Registers every game component type for content files, under its class name.
#include "engine/content/ComponentRegistry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
