/*
 * Lists the component in the engine's render registry from OnEnable to OnDisable and declares its
 * editable fields.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteRenderer::DeclareFields(FieldList<SpriteRenderer>& f) {
    f.Field("sprite", &SpriteRenderer::sprite);
    f.Field("color", &SpriteRenderer::color, Between(0, 1));
    f.Field("size", &SpriteRenderer::size);
}

void SpriteRenderer::OnEnable() {
    RenderRegistry::Of(scene().engine()).sprites.Add(this);
}
// Undoes OnEnable: the registry was handed a bare `this`, which must not outlast the component.
void SpriteRenderer::OnDisable() {
    RenderRegistry::Of(scene().engine()).sprites.Remove(this);
}

}  // namespace engine
