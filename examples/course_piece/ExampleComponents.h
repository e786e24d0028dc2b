#pragma once
// The game's component types and the examples' own, for tests that load content using both.
namespace engine {
class ComponentRegistry;
}

namespace examples {

void RegisterExampleComponents(engine::ComponentRegistry& registry);

}  // namespace examples
