#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The components of the world around the course.
void RegisterWorldComponents(engine::ComponentRegistry& registry);

}  // namespace game
