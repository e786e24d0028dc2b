/*
 * Turns a local radius and centre into a world-scaled sphere, and routes declared fields through
 * the setters.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::DeclareFields(FieldList<SphereCollider>& f) {
    f.Setter<bool>("isTrigger", [](SphereCollider& c, const bool& v) { c.SetTrigger(v); });
    f.Setter<glm::vec3>("center", [](SphereCollider& c, const glm::vec3& v) { c.SetCenter(v); });
    f.Setter<float>(
        "radius", [](SphereCollider& c, const float& v) { c.SetRadius(v); }, Above(0));
}

void SphereCollider::SetRadius(float radius) {
    // The sign goes before the comparison, so -0.5 on a radius of 0.5 changes nothing and skips
    // ShapeChanged.
    radius = std::abs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

ScaledShape SphereCollider::Scaled(const glm::vec3& lossyScale) const {
    const glm::vec3 a = glm::abs(lossyScale);
    ScaledShape s;
    s.kind = ShapeKind::Sphere;
    s.offset = lossyScale * center_;
    // Scale (1, -3, 2) turns radius 0.5 into 1.5.
    s.radius = radius_ * std::max({a.x, a.y, a.z});
    return s;
}

}  // namespace engine
