/*
 * Ties type names to the component classes of the world around the course. Each string must match
 * the "type" written in the data files, so renaming one here breaks the files that use it.
 */
#include "game/world/RegisterWorld.h"

#include "engine/content/ComponentRegistry.h"
#include "game/world/CourseTheme.h"
#include "game/world/CrowdFollowCamera.h"
#include "game/world/RewardBoxShow.h"
#include "game/world/TargetClearedLook.h"
#include "game/world/ThemeFallback.h"

namespace game {

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
    registry.Register<CourseTheme>("CourseTheme");
    registry.Register<CrowdFollowCamera>("CrowdFollowCamera");
    registry.Register<RewardBoxShow>("RewardBoxShow");
    registry.Register<TargetClearedLook>("TargetClearedLook");
    registry.Register<ThemeFallback>("ThemeFallback");
}

}  // namespace game
