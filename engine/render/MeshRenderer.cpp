/*
 * Decides which material and tint a mesh is drawn with, and keeps the renderer in the engine's
 * registry while it is enabled. The flag ownCurrent_ ties the two setters to material(): it
 * records whether the current material can be handed out as it is or must be copied first.
 * Disabling takes the renderer out of the registry but leaves its material and copies alone.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/NoiseDeformer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RippleDeformer.h"

namespace engine {

void MeshRenderer::DeclareFields(FieldList<MeshRenderer>& f) {
    f.Field("mesh", &MeshRenderer::mesh);
    f.Field("material", &MeshRenderer::materialAsset);
    f.Field("color", &MeshRenderer::color, Between(0, 1));
}

void SkinnedMeshRenderer::DeclareFields(FieldList<SkinnedMeshRenderer>& f) {
    f.Field("mesh", &MeshRenderer::mesh);
    f.Field("material", &MeshRenderer::materialAsset);
    f.Field("color", &MeshRenderer::color, Between(0, 1));
}

void MeshRenderer::SetSharedMaterial(Material* m) {
    materialAsset = m;
    ownCurrent_ = false;
}

void MeshRenderer::SetMaterial(Material* m) {
    materialAsset = m;
    ownCurrent_ = true;  // assigned to this renderer: material() hands it back as it is
}

Material* MeshRenderer::material() {
    if (!ownCurrent_) {
        // With no material set, the copy starts as a default white one, so the drawn colour is
        // still the tint alone.
        auto copy = materialAsset ? std::make_unique<Material>(*materialAsset) : std::make_unique<Material>();
        materialAsset = copy.get();
        ownCopies_.push_back(std::move(copy));  // kept: code may hold on to an earlier copy
        ownCurrent_ = true;
    }
    return materialAsset;
}

glm::vec4 MeshRenderer::DrawColor() const {
    return materialAsset ? materialAsset->color * color : color;
}

void MeshRenderer::OnEnable() {
    if (!noise) noise = gameObject().GetComponent<NoiseDeformer>();
    // An inactive deformer is dropped; the pointer is then null, so the next enabling searches the
    // object again.
    if (noise && !noise->isActiveAndEnabled()) noise = nullptr;
    if (!ripple) ripple = gameObject().GetComponent<RippleDeformer>();
    if (ripple && !ripple->isActiveAndEnabled()) ripple = nullptr;
    RenderRegistry::Of(scene().engine()).renderers.Add(this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Of(scene().engine()).renderers.Remove(this);
}

}  // namespace engine
