#pragma once
// World position, rotation and scale of a Transform, computed by walking its parents once (cheaper than
// the matrix chain), and the inverse: placing a Transform at a world pose.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine::physics_detail {

struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

inline WorldPose PoseOf(const Transform& t) {
    WorldPose p{t.localPosition(), t.localRotation(), t.localScale()};
    for (const Transform* a = t.parent(); a; a = a->parent()) {
        p.position = a->localPosition() + a->localRotation() * (a->localScale() * p.position);
        p.rotation = a->localRotation() * p.rotation;
        p.scale = a->localScale() * p.scale;
    }
    return p;
}

// The world pose of a Transform's parent as the parent keeps it (computed once for all its children);
// the identity for a root.
inline WorldPose ParentPose(const Transform& t) {
    const Transform* p = t.parent();
    if (!p) return {};
    return {p->position(), p->rotation(), p->lossyScale()};
}

// The world pose of `t` under a parent at `parent`.
inline WorldPose ChildPose(const WorldPose& parent, const Transform& t) {
    return {parent.position + parent.rotation * (parent.scale * t.localPosition()),
            parent.rotation * t.localRotation(), parent.scale * t.localScale()};
}

inline bool IsFinite(const WorldPose& p) {
    const float sum = p.position.x + p.position.y + p.position.z + p.rotation.x + p.rotation.y +
                      p.rotation.z + p.rotation.w + p.scale.x + p.scale.y + p.scale.z;
    return sum - sum == 0.0f;  // false for any NaN or infinity
}

// Sets the local pose so that the world pose is (position, rotation); the scale is left alone.
inline void PlaceAt(Transform& t, const glm::vec3& position, const glm::quat& rotation) {
    if (const Transform* parent = t.parent()) {
        const WorldPose pp = PoseOf(*parent);
        const glm::quat inv = glm::conjugate(pp.rotation);
        glm::vec3 local = inv * (position - pp.position);
        local = glm::vec3(pp.scale.x != 0 ? local.x / pp.scale.x : local.x,
                          pp.scale.y != 0 ? local.y / pp.scale.y : local.y,
                          pp.scale.z != 0 ? local.z / pp.scale.z : local.z);
        t.SetLocalPosition(local);
        t.SetLocalRotation(inv * rotation);
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
    }
}

}  // namespace engine::physics_detail
