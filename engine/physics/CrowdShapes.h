#pragma once
// Private to engine/physics: how near a crowd member's upright capsule comes to a collider of the course
// (a box, a sphere or a capsule in any pose), computed directly.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/CrowdSolver.h"

namespace engine::physics_detail {

struct CrowdHit {
    glm::vec3 point{0.0f};    // midway between the two surfaces
    glm::vec3 normal{0.0f};   // unit, from the shape towards the member
    float separation = 0.0f;  // negative while they overlap
};

// `centre` is the shape's world centre, `rotation` its world rotation. `from` is where the member's centre
// was before it moved this step: a member whose core went into a box leaves it on the side it came from.
CrowdHit Nearest(const CrowdMember& member, const glm::vec3& from, const ScaledShape& shape,
                 const glm::vec3& centre, const glm::quat& rotation);

}  // namespace engine::physics_detail
