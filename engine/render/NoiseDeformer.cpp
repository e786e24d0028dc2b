/*
 * Registers itself with the MeshRenderer on the same object while enabled, and advances the noise
 * phase by frame time.
 */
#include "engine/render/NoiseDeformer.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void NoiseDeformer::DeclareFields(FieldList<NoiseDeformer>& f) {
    f.Field("frequency", &NoiseDeformer::frequency);
    f.Field("strength", &NoiseDeformer::strength);
    f.Field("animate", &NoiseDeformer::animate);
    f.Field("scale", &NoiseDeformer::scale);
    f.Field("phase", &NoiseDeformer::phase);
}

void NoiseDeformer::OnEnable() {
    if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->noise = this;
}

void NoiseDeformer::OnDisable() {
    // Clear the link only if it is still ours: another deformer may have replaced it.
    if (auto* r = gameObject().GetComponent<MeshRenderer>(); r && r->noise == this) r->noise = nullptr;
}

void NoiseDeformer::Update() {
    // With frequency 2, half a second adds 1.
    if (animate) phase += frequency * scene().engine().time().deltaTime();
}

}  // namespace engine
