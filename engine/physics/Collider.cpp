/*
 * Connects a collider's lifetime and shape changes to the physics world. Enabling joins the world,
 * disabling or destruction leaves it, and setters report changes through ShapeChanged, which does
 * nothing while no world is set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/WorldPose.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->Leave(*this);
}

void Collider::OnEnable() {
    // Without a physics service the collider stays outside any world, and world_ remains null.
    if (auto* world = scene().engine().GetService<PhysicsWorld>()) world->Join(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Leave(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->Changed(*this);
}

Bounds Collider::bounds() const {
    const physics_detail::WorldPose pose = physics_detail::PoseOf(transform());
    const ScaledShape s = Scaled(pose.scale);
    // The offset already includes the scale, so only rotation and position are applied to it.
    return physics_detail::ShapeBounds(s, pose.position + pose.rotation * s.offset, pose.rotation);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) return world_->AttachedBody(*this);
    // Not in a world: the body it would join.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

}  // namespace engine
