/*
 * Steps the drivers by the engine's own frame time.
 */
#include "game/ui/tween/PimTweenDriverBase.h"

#include "engine/core/Engine.h"

namespace game {

float PimTweenDriverBase::FrameTime() {
    return engine::GameTime().deltaTime();
}

}  // namespace game
