/*
 * Fills one registry with the game's component types and the example strip, so content naming
 * either kind can be loaded.
 */
#include "examples/course_piece/ExampleComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "examples/course_piece/SpeedStrip.h"
#include "game/GameComponents.h"

namespace examples {

void RegisterExampleComponents(engine::ComponentRegistry& registry) {
    game::RegisterGameComponents(registry);
    registry.Register<SpeedStrip>("SpeedStrip");
}

}  // namespace examples
