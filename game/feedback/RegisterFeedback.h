#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The components that tell the player what is going on: hints, shakes, celebrations.
void RegisterFeedbackComponents(engine::ComponentRegistry& registry);

}  // namespace game
