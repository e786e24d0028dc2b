#include "engine/physics/CrowdShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine::physics_detail {
namespace {

struct Segment {
    glm::vec3 from, to;
};

Segment SegmentOf(const CrowdMember& m) {
    return {m.centre - glm::vec3(0.0f, m.halfHeight, 0.0f), m.centre + glm::vec3(0.0f, m.halfHeight, 0.0f)};
}

float ClosestOn(const Segment& s, const glm::vec3& p) {
    const glm::vec3 d = s.to - s.from;
    const float length2 = glm::dot(d, d);
    return length2 > 1e-12f ? std::clamp(glm::dot(p - s.from, d) / length2, 0.0f, 1.0f) : 0.0f;
}

glm::vec3 At(const Segment& s, float t) {
    return s.from + (s.to - s.from) * t;
}

// The nearest points of two segments (parameters on each).
void ClosestBetween(const Segment& a, const Segment& b, float& s, float& t) {
    const glm::vec3 d1 = a.to - a.from, d2 = b.to - b.from, r = a.from - b.from;
    const float aa = glm::dot(d1, d1), ee = glm::dot(d2, d2), f = glm::dot(d2, r);
    if (aa <= 1e-12f && ee <= 1e-12f) {
        s = t = 0.0f;
        return;
    }
    if (aa <= 1e-12f) {
        s = 0.0f;
        t = std::clamp(f / ee, 0.0f, 1.0f);
        return;
    }
    const float c = glm::dot(d1, r);
    if (ee <= 1e-12f) {
        t = 0.0f;
        s = std::clamp(-c / aa, 0.0f, 1.0f);
        return;
    }
    const float bb = glm::dot(d1, d2), denominator = aa * ee - bb * bb;
    s = denominator > 1e-12f ? std::clamp((bb * f - c * ee) / denominator, 0.0f, 1.0f) : 0.0f;
    t = (bb * s + f) / ee;
    if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / aa, 0.0f, 1.0f);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((bb - c) / aa, 0.0f, 1.0f);
    }
}

// Two round shapes: a point of the member's segment and a point of the shape's core, with their radii.
CrowdHit Rounds(const glm::vec3& onMember, float memberRadius, const glm::vec3& onShape, float shapeRadius) {
    glm::vec3 d = onMember - onShape;
    const float distance = glm::length(d);
    const glm::vec3 n = distance > 1e-6f ? d / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    CrowdHit hit;
    hit.normal = n;
    hit.separation = distance - memberRadius - shapeRadius;
    hit.point = ((onMember - n * memberRadius) + (onShape + n * shapeRadius)) * 0.5f;
    return hit;
}

// A box's frame: into its own coordinates and back. An unturned box (the ground, most walls) skips the
// rotations, with the same results.
struct Frame {
    glm::vec3 centre;
    glm::quat rotation;
    bool turned;
    glm::vec3 In(const glm::vec3& p) const {
        return turned ? glm::conjugate(rotation) * (p - centre) : p - centre;
    }
    glm::vec3 Turn(const glm::vec3& v) const { return turned ? rotation * v : v; }
    glm::vec3 Out(const glm::vec3& p) const { return Turn(p) + centre; }
};

// A member whose core went right through the box in this step (a pile's push can be longer than a thin
// wall is thick) goes back out by the face it went in at, not out of the far side. `before` and `now` are
// the member's centre at the step's start and now, in the box's frame; its core is its centre against the
// box grown by the member's half height.
std::optional<CrowdHit> Through(const CrowdMember& member, const glm::vec3& before, const glm::vec3& now,
                                const glm::vec3& half, const Frame& frame) {
    const glm::vec3 reach = half + glm::vec3(0.0f, member.halfHeight, 0.0f);
    const glm::vec3 path = now - before;
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(path[a]) < 1e-9f) {
            if (std::abs(before[a]) > reach[a]) return std::nullopt;
            continue;
        }
        const float t1 = (-reach[a] - before[a]) / path[a], t2 = (reach[a] - before[a]) / path[a];
        if (std::min(t1, t2) > enter) enter = std::min(t1, t2), axis = a;
        leave = std::min(leave, std::max(t1, t2));
    }
    if (axis < 0 || enter < 0.0f || enter > leave || leave >= 1.0f) return std::nullopt;
    glm::vec3 n(0.0f);
    n[axis] = before[axis] >= 0.0f ? 1.0f : -1.0f;
    glm::vec3 q = glm::clamp(now, -half, half);
    q[axis] = n[axis] * half[axis];
    CrowdHit hit;
    hit.normal = frame.Turn(n);
    hit.separation = n[axis] * now[axis] - reach[axis] - member.radius;
    hit.point = frame.Out(q);
    return hit;
}

// A box: the segment in the box's frame, its nearest point found by projecting back and forth between the
// segment and the box (both convex, so this settles on the nearest pair in a few rounds).
CrowdHit Box(const CrowdMember& member, const glm::vec3& from, const glm::vec3& half, const glm::vec3& centre,
             const glm::quat& rotation) {
    const Frame frame{centre, rotation, rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    const Segment world = SegmentOf(member);
    const Segment local{frame.In(world.from), frame.In(world.to)};
    const glm::vec3 before = frame.In(from);
    if (const std::optional<CrowdHit> through = Through(member, before, frame.In(member.centre), half, frame))
        return *through;
    float t = 0.5f;
    glm::vec3 p = At(local, t), q = glm::clamp(p, -half, half);
    for (int round = 0; round < 6; ++round) {
        t = ClosestOn(local, q);
        p = At(local, t);
        const glm::vec3 next = glm::clamp(p, -half, half);
        if (next == q) break;
        q = next;
    }
    q = glm::clamp(p, -half, half);
    CrowdHit hit;
    const glm::vec3 d = p - q;
    const float distance = glm::length(d);
    glm::vec3 n;
    float surfaceGap;
    if (distance > 1e-6f) {
        n = d / distance;
        surfaceGap = distance;
    } else {
        // The segment reaches inside: out through the face on the side the member came from (the one it
        // was furthest outside of), or the nearest face when it was inside already.
        const glm::vec3 depth = half - glm::abs(p);
        const glm::vec3 outside = glm::abs(before) - half;
        int axis = 0;
        if (glm::max(outside.x, glm::max(outside.y, outside.z)) > 0.0f) {
            if (outside.y > outside[axis]) axis = 1;
            if (outside.z > outside[axis]) axis = 2;
        } else {
            if (depth.y < depth[axis]) axis = 1;
            if (depth.z < depth[axis]) axis = 2;
        }
        n = glm::vec3(0.0f);
        const float side = outside[axis] > 0.0f ? before[axis] : p[axis];
        n[axis] = side >= 0.0f ? 1.0f : -1.0f;
        const float gap = half[axis] - n[axis] * p[axis];  // how far inside that face
        q[axis] = n[axis] * half[axis];
        p[axis] = q[axis];  // the member's core leaves by that face
        surfaceGap = -gap;
    }
    hit.normal = frame.Turn(n);
    hit.separation = surfaceGap - member.radius;
    const glm::vec3 onMember = frame.Out(p - n * member.radius);
    hit.point = (onMember + frame.Out(q)) * 0.5f;
    return hit;
}

}  // namespace

CrowdHit Nearest(const CrowdMember& member, const glm::vec3& from, const ScaledShape& shape,
                 const glm::vec3& centre, const glm::quat& rotation) {
    const Segment own = SegmentOf(member);
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return Rounds(At(own, ClosestOn(own, centre)), member.radius, centre, shape.radius);
        case ShapeKind::Capsule: {
            glm::vec3 axis(0.0f);
            axis[std::clamp(shape.axis, 0, 2)] = shape.halfHeight;
            const glm::vec3 tip = rotation * axis;
            const Segment other{centre - tip, centre + tip};
            float s = 0.0f, t = 0.0f;
            ClosestBetween(own, other, s, t);
            return Rounds(At(own, s), member.radius, At(other, t), shape.radius);
        }
        case ShapeKind::Box:
            break;
    }
    return Box(member, from, shape.halfExtents, centre, rotation);
}

}  // namespace engine::physics_detail
