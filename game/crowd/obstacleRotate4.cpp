/*
 * Spins an object in place each frame about an axis looked up once in Start.
 */
#include "game/crowd/obstacleRotate4.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void obstacleRotate4::Start() {
    aix = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void obstacleRotate4::Update() {
    // A childless obstacle has no axis and stays still.
    if (!aix) return;
    transform().RotateAround(transform().position(), aix->up(),
                             kDegreesPerSecond * engine::GameTime().deltaTime());
}

}  // namespace game
