#pragma once
// Exact geometry of the three collider shapes: world bounds and ray entry, computed directly (no Bullet),
// so they follow the object's current Transform.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"

namespace engine::physics_detail {

// `center` is the shape's world centre, `rotation` the object's world rotation.
Bounds ShapeBounds(const ScaledShape& shape, const glm::vec3& center, const glm::quat& rotation);

// Where a ray (unit `direction`) enters the shape within [0, maxDistance]. A ray that starts inside the
// shape, or on its surface (within 0.1 mm), does not hit it.
bool RayEnters(const ScaledShape& shape, const glm::vec3& center, const glm::quat& rotation,
               const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
               glm::vec3& normal);

}  // namespace engine::physics_detail
