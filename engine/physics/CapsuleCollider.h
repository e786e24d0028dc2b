#pragma once
// A capsule collider: a cylinder with hemispherical caps around `center`, along the object's axis
// `direction` (0 x, 1 y, 2 z). `height` is the full length, caps included (never less than 2 × radius).
// The radius scales with the larger of the two other axes of the world scale, the height with its own.
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    static void DeclareFields(FieldList<CapsuleCollider>& f);

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // clamped to 0..2

    ScaledShape Scaled(const glm::vec3& lossyScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
