#pragma once
// An axis-aligned box in world space, as colliders report their extent (Collider::bounds()).
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};     // full edge lengths
    glm::vec3 extents{0.0f};  // half of size
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        Bounds b;
        b.min = lo;
        b.max = hi;
        b.center = (lo + hi) * 0.5f;
        b.size = hi - lo;
        b.extents = b.size * 0.5f;
        return b;
    }
    static Bounds FromCenterExtents(const glm::vec3& c, const glm::vec3& e) {
        return FromMinMax(c - e, c + e);
    }

    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

}  // namespace engine
