/*
 * Scales the speed of each person entering the strip's trigger, within limits set on the field.
 */
#include "examples/course_piece/SpeedStrip.h"

#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/crowd/PeopleMove.h"

namespace examples {

void SpeedStrip::DeclareFields(engine::FieldList<SpeedStrip>& f) {
    f.Field("speedMultiplier", &SpeedStrip::speedMultiplier, engine::Above(0).AtMost(kMaxMultiplier));
}

void SpeedStrip::OnTriggerEnter(engine::Collider& other) {
    auto* move = other.gameObject().GetComponent<game::PeopleMove>();
    if (!move) return;  // balls and enemies pass unchanged
    // The factor compounds: speed 4 through two strips of 0.5 becomes 1.
    move->speed *= speedMultiplier;
}

}  // namespace examples
