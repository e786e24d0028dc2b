#pragma once
// A box collider: `size` edge lengths around `center`, in the object's local space.
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void DeclareFields(FieldList<BoxCollider>& f);

    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    ScaledShape Scaled(const glm::vec3& lossyScale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
