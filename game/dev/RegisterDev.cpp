/*
 * Binds four component types to string names in the registry it is given, each name spelled
 * exactly like its class.
 */
#include "game/dev/RegisterDev.h"

#include "game/dev/AutoPlayer.h"
#include "game/dev/FinishRun.h"
#include "game/dev/LevelWatch.h"
#include "game/dev/PlayReport.h"

namespace game {

void RegisterDevComponents(engine::ComponentRegistry& registry) {
    registry.Register<AutoPlayer>("AutoPlayer");
    registry.Register<PlayReport>("PlayReport");
    registry.Register<FinishRun>("FinishRun");
    registry.Register<LevelWatch>("LevelWatch");
}

}  // namespace game
