/*
 * Keeps a shadow component listed in the engine's RenderRegistry while it is enabled, and tells
 * whether a mesh on its object still casts the shadow. The possible casters are gathered once at
 * creation, and the visibility check reads that list.
 */
#include "engine/render/BlobShadowRenderer.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void BlobShadowRenderer::DeclareFields(FieldList<BlobShadowRenderer>& f) {
    f.Field("size", &BlobShadowRenderer::size);
    f.Field("opacity", &BlobShadowRenderer::opacity);
    f.Field("groundHeight", &BlobShadowRenderer::groundHeight);
    f.Field("fadeHeight", &BlobShadowRenderer::fadeHeight);
    f.Field("onlyWhenVisible", &BlobShadowRenderer::onlyWhenVisible);
}

void BlobShadowRenderer::Create() {
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) casters_.emplace_back(r);
}

bool BlobShadowRenderer::HasVisibleCaster() const {
    // With no caster found at creation there is nothing to judge by, so the shadow stays.
    // Destroyed casters read as null below, so losing them all gives false.
    if (!onlyWhenVisible || casters_.empty()) return true;
    for (const Ref<MeshRenderer>& r : casters_)
        if (const MeshRenderer* m = r.get(); m && m->registrySlot_ >= 0 && m->mesh.mesh) return true;
    return false;
}

void BlobShadowRenderer::OnEnable() {
    RenderRegistry::Of(scene().engine()).shadows.Add(this);
}
void BlobShadowRenderer::OnDisable() {
    RenderRegistry::Of(scene().engine()).shadows.Remove(this);
}

}  // namespace engine
