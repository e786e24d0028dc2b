/*
 * Moves the trap in two turns per fixed step, the orbit first and then the spin, both scaled by
 * delta time.
 */
#include "game/crowd/TrapTwo.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void TrapTwo::DeclareFields(engine::FieldList<TrapTwo>& f) {
    f.Field("aixTransform", &TrapTwo::aixTransform);
    f.Field("speed1", &TrapTwo::speed1);
    f.Field("speed2", &TrapTwo::speed2);
}

void TrapTwo::FixedUpdate() {
    const float t = engine::GameTime().deltaTime();
    // With no pivot set, the orbit is skipped and the trap only spins.
    if (aixTransform) transform().RotateAround(aixTransform->position(), aixTransform->up(), speed1 * t);
    transform().RotateAround(transform().position(), transform().up(), speed2 * t);
}

}  // namespace game
