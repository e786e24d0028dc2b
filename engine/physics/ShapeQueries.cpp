#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// A ray that starts this close to a surface starts "inside": a ball resting on the ground probes along the
// ground's top face without seeing the ground.
constexpr float kSurface = 1e-4f;

glm::vec3 AxisVector(int axis) {
    glm::vec3 v(0.0f);
    v[std::clamp(axis, 0, 2)] = 1.0f;
    return v;
}

// Nearest t >= 0 where the ray meets a sphere from outside; the caller has checked the origin is outside.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc > 0.0f && b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RayBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float& t, glm::vec3& n) {
    if (std::abs(o.x) <= h.x + kSurface && std::abs(o.y) <= h.y + kSurface && std::abs(o.z) <= h.z + kSurface)
        return false;  // inside or on the surface
    float tNear = -kInf, tFar = kInf;
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            // Parallel to this pair of faces: a ray grazing a face (a probe at the height of a wall's
            // foot) still meets the box.
            if (o[i] < -h[i] - kSurface || o[i] > h[i] + kSurface) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar || tFar < 0.0f) return false;
    }
    if (nearAxis < 0 || tNear < 0.0f) return false;
    t = tNear;
    n = glm::vec3(0.0f);
    n[nearAxis] = d[nearAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float s = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * s));
}

bool RayCapsule(const glm::vec3& o, const glm::vec3& d, float r, float hh, int axis, float& t, glm::vec3& n) {
    const glm::vec3 ax = AxisVector(axis);
    const glm::vec3 a = -ax * hh, b = ax * hh;
    if (DistanceToSegment(o, a, b) <= r + kSurface) return false;  // inside or on the surface
    float best = kInf;
    glm::vec3 bestN(0.0f);
    // The cylinder part: the components of o and d across the axis.
    const glm::vec3 op = o - ax * glm::dot(o, ax);
    const glm::vec3 dp = d - ax * glm::dot(d, ax);
    const float qa = glm::dot(dp, dp);
    if (qa > 1e-12f) {
        const float qb = glm::dot(op, dp);
        const float qc = glm::dot(op, op) - r * r;
        const float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
            const float tc = (-qb - std::sqrt(disc)) / qa;
            if (tc >= 0.0f) {
                const glm::vec3 p = o + d * tc;
                const float along = glm::dot(p, ax);
                if (along >= -hh && along <= hh) {
                    best = tc;
                    bestN = glm::normalize(p - ax * along);
                }
            }
        }
    }
    for (const glm::vec3& cap : {a, b}) {
        float ts;
        if (RaySphere(o, d, cap, r, ts) && ts < best) {
            best = ts;
            bestN = glm::normalize(o + d * ts - cap);
        }
    }
    if (best == kInf) return false;
    t = best;
    n = bestN;
    return true;
}

}  // namespace

Bounds ShapeBounds(const ScaledShape& s, const glm::vec3& center, const glm::quat& rotation) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    glm::vec3 e(0.0f);
    switch (s.kind) {
        case ShapeKind::Box:
            for (int i = 0; i < 3; ++i)
                e += glm::abs(r[i]) * s.halfExtents[i];  // r[i] is the rotated local axis i
            break;
        case ShapeKind::Sphere:
            e = glm::vec3(s.radius);
            break;
        case ShapeKind::Capsule:
            e = glm::abs(r[std::clamp(s.axis, 0, 2)]) * s.halfHeight + glm::vec3(s.radius);
            break;
    }
    return Bounds::FromCenterExtents(center, e);
}

bool RayEnters(const ScaledShape& s, const glm::vec3& center, const glm::quat& rotation,
               const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
               glm::vec3& normal) {
    const glm::quat inv = glm::conjugate(rotation);
    const glm::vec3 o = inv * (origin - center);
    const glm::vec3 d = inv * direction;
    float t = 0.0f;
    glm::vec3 n(0.0f);
    bool hit = false;
    switch (s.kind) {
        case ShapeKind::Box:
            hit = RayBox(o, d, s.halfExtents, t, n);
            break;
        case ShapeKind::Sphere:
            if (glm::length(o) > s.radius + kSurface && RaySphere(o, d, glm::vec3(0.0f), s.radius, t)) {
                n = glm::normalize(o + d * t);
                hit = true;
            }
            break;
        case ShapeKind::Capsule:
            hit = RayCapsule(o, d, s.radius, s.halfHeight, s.axis, t, n);
            break;
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    normal = rotation * n;
    return true;
}

}  // namespace engine::physics_detail
