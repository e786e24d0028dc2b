#pragma once
// The base of every collider: a shape on a scene object that takes part in contacts and ray casts.
//
// A collider exists for physics while it is enabled and its object is active in the hierarchy:
// disabling it (SetEnabled(false)) or deactivating its object takes it out of the world at once, with
// its contacts; enabling it again puts it back, and contacts that then begin are reported again.
//
// Attachment: a collider belongs to the nearest enabled Rigidbody on its own object or an ancestor;
// without one it is static (it never moves by itself, game code may still move its object).
// Its size follows the object's world scale (lossyScale).
//
// A trigger (isTrigger) pushes nothing; it reports OnTriggerEnter to both sides when it begins to
// overlap a collider, provided either side has a rigid body (kinematic ones count).
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderProxy;
}

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in world units: the object's scale applied. The shape's world centre is the
// object's world position + its world rotation * offset.
struct ScaledShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 offset{0.0f};       // scale * center
    glm::vec3 halfExtents{0.0f};  // box
    float radius = 0.0f;          // sphere, capsule
    float halfHeight = 0.0f;      // capsule: half the distance between the two cap centres
    int axis = 1;                 // capsule: 0 x, 1 y, 2 z (object axes)
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Centre of the shape in the object's local space (before scale).
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The world-space box around the shape, from the object's current transform.
    Bounds bounds() const;
    // The rigid body this collider moves with, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // True while the collider takes part in physics (enabled, object active, a physics service runs).
    bool inWorld() const { return world_ != nullptr; }

    // The shape at a given world scale.
    virtual ScaledShape Scaled(const glm::vec3& lossyScale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a shape parameter changed.
    void ShapeChanged();

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
