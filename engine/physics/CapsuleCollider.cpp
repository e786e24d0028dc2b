/*
 * Gives a capsule collider its content fields, its setters and its world-scaled shape. Each setter
 * first normalises its value, then returns early if nothing changed, so ShapeChanged runs only for
 * a real difference.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::DeclareFields(FieldList<CapsuleCollider>& f) {
    f.Setter<bool>("isTrigger", [](CapsuleCollider& c, const bool& v) { c.SetTrigger(v); });
    f.Setter<glm::vec3>("center", [](CapsuleCollider& c, const glm::vec3& v) { c.SetCenter(v); });
    f.Setter<float>(
        "radius", [](CapsuleCollider& c, const float& v) { c.SetRadius(v); }, Above(0));
    f.Setter<float>(
        "height", [](CapsuleCollider& c, const float& v) { c.SetHeight(v); }, AtLeast(0));
    // 0: along x, 1: along y, 2: along z
    f.Setter<int>(
        "direction", [](CapsuleCollider& c, const int& v) { c.SetDirection(v); }, Between(0, 2));
}

void CapsuleCollider::SetRadius(float radius) {
    radius = std::abs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height = std::abs(height);
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Scaled indexes the scale vector with this value, so it must stay within 0 to 2.
    axis = std::clamp(axis, 0, 2);
    if (axis == direction_) return;
    direction_ = axis;
    ShapeChanged();
}

ScaledShape CapsuleCollider::Scaled(const glm::vec3& lossyScale) const {
    const glm::vec3 a = glm::abs(lossyScale);
    const float along = a[direction_];
    const float across = std::max(a[(direction_ + 1) % 3], a[(direction_ + 2) % 3]);
    ScaledShape s;
    s.kind = ShapeKind::Capsule;
    s.offset = lossyScale * center_;
    s.radius = radius_ * across;
    // Takes the cap off half the full length. Radius 0.5 and height 2 along y at scale (1, 3, 2)
    // give radius 1 and 3 - 1 = 2; a capsule shorter than its two caps gets 0 and becomes a
    // sphere.
    s.halfHeight = std::max(0.0f, height_ * along * 0.5f - s.radius);
    s.axis = direction_;
    return s;
}

}  // namespace engine
