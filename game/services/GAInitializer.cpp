/*
 * Starts analytics first, then tags the launch as new only while the stored mark is still 0.
 */
#include "game/services/GAInitializer.h"

#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"

namespace game {

void GAInitializer::Start() {
    engine::Analytics::Initialize();
    if (engine::Settings().GetInt(FirstInitGAPrefKey, 0) != 0) return;
    engine::Analytics::SetCustomDimension(1, "new_user_tag");
    engine::Settings().SetInt(FirstInitGAPrefKey, 1);
}

}  // namespace game
