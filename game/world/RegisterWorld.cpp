#include "game/world/RegisterWorld.h"

#include "engine/content/ComponentRegistry.h"
#include "game/world/CourseTheme.h"

namespace game {

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
    registry.Register<CourseTheme>("CourseTheme");
}

}  // namespace game
