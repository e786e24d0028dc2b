#pragma once
// Private to engine/physics: what the physics world keeps per collider and per rigid body, and the
// collision groups that decide which pairs Bullet looks at.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeCache.h"

namespace engine {
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

// Broadphase groups. The masks encode the reporting rules: static and kinematic objects never meet each
// other; a trigger meets anything but a static trigger, and a static trigger needs a body on the other side.
enum Group : int {
    kDynamic = 1,
    kKinematic = 2,
    kStatic = 4,
    kTriggerOnBody = 8,
    kTriggerStatic = 16,
};
constexpr int MaskOf(int group) {
    switch (group) {
        case kDynamic:
            return kDynamic | kKinematic | kStatic | kTriggerOnBody | kTriggerStatic;
        case kKinematic:
            return kDynamic | kTriggerOnBody | kTriggerStatic;
        case kStatic:
            return kDynamic | kTriggerOnBody;
        case kTriggerOnBody:
            return kDynamic | kKinematic | kStatic | kTriggerOnBody | kTriggerStatic;
        default:
            return kDynamic | kKinematic | kTriggerOnBody;
    }
}

// Bullet objects carry one of these in their user index; the user pointer is the proxy.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    // The collider's object and transform (fixed for its life), so that a contact that begins is reported
    // from the proxies alone, without a read of the collider.
    SceneObject* owner = nullptr;
    Transform* ownerTransform = nullptr;
    Ref<Collider> ref;
    uint32_t id = 0;            // join order, fresh on every join: pairs of an earlier join are forgotten
    BodyProxy* body = nullptr;  // the body it is a solid member of, or the body a trigger rides on
    bool trigger = false;
    bool dirty = false;  // to be placed again at the next sync
    // Own Bullet object (static solids and triggers).
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    glm::vec3 posedAt{0.0f};
    glm::quat posedRot{1.0f, 0.0f, 0.0f, 0.0f};
    // The shape as built.
    btCollisionShape* shape = nullptr;
    ShapeKey key;
    bool hasKey = false;
    ScaledShape scaled;
    glm::vec3 builtScale{1.0f};
    btTransform local = btTransform::getIdentity();  // members: collider frame in the body's object frame
    int childIndex = -1;                             // members of a compound shape
};

struct BodyProxy {
    Rigidbody* rb = nullptr;
    SceneObject* owner = nullptr;  // the body's object (fixed for its life)
    Ref<Rigidbody> ref;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> solids;               // in join order
    std::vector<ColliderProxy*> followers;            // triggers on the body's object or below it
    btTransform offset = btTransform::getIdentity();  // Bullet body frame in the object's frame
    bool inWorld = false;
    bool dirty = false;
    bool wasKinematic = false;
    bool everBuilt = false;
    // A crowd member: dynamic, rotation frozen, one upright capsule. It stays out of Bullet's world (its
    // btRigidBody only holds its pose, velocity and forces); the crowd solver moves it and finds its
    // contacts.
    bool crowd = false;
    int32_t member = -1;  // its index in the crowd store while it is in the world as a crowd member
    bool forced = false;  // listed for the next push: game code added a force
    // The local pose the last pull (or build) left in the Transform: any other value means game code
    // moved the object.
    glm::vec3 pulledPos{0.0f};
    glm::quat pulledRot{1.0f, 0.0f, 0.0f, 0.0f};
    const Transform* pulledParent = nullptr;
};

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine::physics_detail
