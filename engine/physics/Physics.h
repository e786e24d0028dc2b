#pragma once
// Scene queries against the running engine's physics world (engine/physics/PhysicsWorld.h).
//
// Ray casts see every enabled non-trigger collider on an active object (triggers only when asked),
// report the nearest surface the ray enters within maxDistance, and skip any collider the ray starts
// inside or on the surface of (within 0.1 mm): a probe from a ball's centre does not see the ball, and one
// from a ball resting on the ground, along the ground's top face, does not see the ground. Every layer is
// seen: callers filter by layer themselves. The shape of each candidate is tested at its object's current
// Transform. Without a running engine or physics service the queries hit nothing.
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggers { Ignore, Collide };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit within maxDistance, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              QueryTriggers triggers = QueryTriggers::Ignore);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);
};

}  // namespace engine
