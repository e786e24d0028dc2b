#include "engine/render/BlobShadowRenderer.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

void BlobShadowRenderer::DeclareFields(FieldList<BlobShadowRenderer>& f) {
    f.Field("size", &BlobShadowRenderer::size);
    f.Field("opacity", &BlobShadowRenderer::opacity);
    f.Field("groundHeight", &BlobShadowRenderer::groundHeight);
    f.Field("fadeHeight", &BlobShadowRenderer::fadeHeight);
}

void BlobShadowRenderer::OnEnable() {
    RenderRegistry::Of(scene().engine()).shadows.Add(this);
}
void BlobShadowRenderer::OnDisable() {
    RenderRegistry::Of(scene().engine()).shadows.Remove(this);
}

}  // namespace engine
