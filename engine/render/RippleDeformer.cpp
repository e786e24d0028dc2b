/*
 * Links itself to the MeshRenderer on the same object while enabled and advances the phase on
 * updates. RenderService reads the linked deformer when it builds the draw list, unless a noise
 * deformer is linked too, which takes precedence.
 */
#include "engine/render/RippleDeformer.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RippleDeformer::DeclareFields(FieldList<RippleDeformer>& f) {
    f.Field("gizmoRotation", &RippleDeformer::gizmoRotation);
    f.Field("amplitude", &RippleDeformer::amplitude);
    f.Field("amplitude2", &RippleDeformer::amplitude2);
    f.Field("animate", &RippleDeformer::animate);
    f.Field("speed", &RippleDeformer::speed);
    f.Field("radius", &RippleDeformer::radius);
    f.Field("phase", &RippleDeformer::phase);
}

glm::vec3 RippleDeformer::Axis() const {
    // AddMeshes uses the squared components as weights for the object's scale; they sum to 1 only
    // for a unit vector.
    return glm::normalize(EulerToQuat(gizmoRotation) * glm::vec3(0, 1, 0));
}

void RippleDeformer::OnEnable() {
    if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->ripple = this;
}

void RippleDeformer::OnDisable() {
    // Clears only its own link, so another deformer that has since taken the renderer keeps it.
    if (auto* r = gameObject().GetComponent<MeshRenderer>(); r && r->ripple == this) r->ripple = nullptr;
}

void RippleDeformer::Update() {
    if (animate) phase += scene().engine().time().deltaTime();
}

}  // namespace engine
