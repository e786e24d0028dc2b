/*
 * Gives a box collider its content fields, its size setter and its world-scaled shape; the field
 * setters go through the same Set methods as game code, so loaded values also reach ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::DeclareFields(FieldList<BoxCollider>& f) {
    f.Setter<bool>("isTrigger", [](BoxCollider& c, const bool& v) { c.SetTrigger(v); });
    f.Setter<glm::vec3>("center", [](BoxCollider& c, const glm::vec3& v) { c.SetCenter(v); });
    f.Setter<glm::vec3>(
        "size", [](BoxCollider& c, const glm::vec3& v) { c.SetSize(v); }, Above(0));
}

void BoxCollider::SetSize(const glm::vec3& size) {
    const glm::vec3 s = glm::abs(size);
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

ScaledShape BoxCollider::Scaled(const glm::vec3& lossyScale) const {
    ScaledShape s;
    s.kind = ShapeKind::Box;
    s.offset = lossyScale * center_;
    // Mirroring scales may turn the offset around, but extents stay positive: size 2 at scale -3
    // gives 3.
    s.halfExtents = glm::abs(lossyScale * size_) * 0.5f;
    return s;
}

}  // namespace engine
