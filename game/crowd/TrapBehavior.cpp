/*
 * Keeps a trap bouncing around at a steady speed. Start launches it diagonally, FixedUpdate
 * rescales its velocity to kSpeed, and LateUpdate saves the velocity in lastDir, which
 * OnCollisionEnter takes as the incoming direction of a bounce. Apart from this, TrapMove and
 * CreatNewPos compute points on alternating sides through the shared sign of m.
 */
#include "game/crowd/TrapBehavior.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
constexpr int kWallLayer = 8;
constexpr int kDefaultLayer = 0;
constexpr int kPeopleLayer = 9;
}  // namespace

void TrapBehavior::DeclareFields(engine::FieldList<TrapBehavior>& f) {
    f.Field("maxWide", &TrapBehavior::maxWide);
    f.Field("maxHigh", &TrapBehavior::maxHigh);
    f.Field("minHigh", &TrapBehavior::minHigh);
}

void TrapBehavior::Start() {
    _rig = gameObject().GetComponent<engine::Rigidbody>();
    if (_rig) _rig->SetVelocity(glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)) * speed);
    m = maxWide;
}

void TrapBehavior::FixedUpdate() {
    if (!_rig) return;
    const glm::vec3 v = _rig->velocity();
    const float length = glm::length(v);
    // Zero velocity has no direction to keep, and dividing by its length would give NaN.
    if (length != kSpeed && length > 0.0f) _rig->SetVelocity(v / length * kSpeed);
}

void TrapBehavior::LateUpdate() {
    if (_rig) lastDir = _rig->velocity();
}

void TrapBehavior::OnCollisionEnter(const engine::Collision& collision) {
    if (!_rig || !collision.gameObject) return;
    const int layer = collision.gameObject->layer();
    if ((layer == kWallLayer || layer == kDefaultLayer) && collision.contactCount > 0) {
        const glm::vec3 normal = collision.GetContact(0).normal;
        glm::vec3 r = glm::reflect(lastDir, normal);
        // Compares sizes only, so a diagonal hit on a straight wall qualifies too: (2, 0, 2)
        // against normal (-1, 0, 0) gives (-2, 0, 2), equal on both axes.
        const bool axisAligned = std::abs(std::abs(r.x) - std::abs(lastDir.x)) < kAxisAlignedTolerance &&
                                 std::abs(std::abs(r.z) - std::abs(lastDir.z)) < kAxisAlignedTolerance;
        // A random turn keeps a trap between two parallel walls from bouncing along one line for ever.
        if (axisAligned) r.z += static_cast<float>(engine::Rng().Range(-2, 3));
        if (glm::length(r) > 0.0f) _rig->SetVelocity(glm::normalize(r) * glm::length(lastDir) * speed);
    }
    // Undoes the deflection from hitting a person, so the crowd does not turn the trap aside.
    if (layer == kPeopleLayer) _rig->SetVelocity(lastDir);
}

void TrapBehavior::TrapMove() {
    if (moveTween) {
        moveTween.Kill();
        moveTween = {};
    }
    const float a = m;
    m = -a;
    const float h = engine::Rng().Range(minHigh, maxHigh);
    const glm::vec3 local = transform().localPosition();
    reboundDirection = {a + local.x, local.y - 0.7f, local.z - h};
    timeMove = glm::length(reboundDirection) / speed;
}

glm::vec3 TrapBehavior::CreatNewPos() {
    // Flips before use, while TrapMove flips after: with m at 5 this returns x -5, but TrapMove
    // would work from 5.
    m = -m;
    return {m, 0.7f, engine::Rng().Range(minHigh, maxHigh)};
}

}  // namespace game
