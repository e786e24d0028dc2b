/*
 * Spins an object on the spot, in steps scaled by frame time.
 */
#include "game/crowd/obstacleRotation.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void obstacleRotation::DeclareFields(engine::FieldList<obstacleRotation>& f) {
    f.Field("angle", &obstacleRotation::angle, engine::Between(-3600, 3600));
}

void obstacleRotation::Update() {
    // Pivoting on its own position changes only the rotation; at 30, a 0.02 s frame turns it 0.6
    // degrees.
    transform().RotateAround(transform().position(), glm::vec3(0.0f, 1.0f, 0.0f),
                             angle * engine::GameTime().deltaTime());
}

}  // namespace game
