#pragma once
// A sphere collider of `radius` around `center`; the radius scales with the largest axis of the
// object's world scale.
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void DeclareFields(FieldList<SphereCollider>& f);

    float radius() const { return radius_; }
    void SetRadius(float radius);

    ScaledShape Scaled(const glm::vec3& lossyScale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
