/*
 * Declares the label's fields and keeps it among the render registry's labels while enabled; no
 * text is laid out here.
 */
#include "engine/render/TextMesh.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

void TextMesh::DeclareFields(FieldList<TextMesh>& f) {
    f.Field("text", &TextMesh::text);
    f.Field("color", &TextMesh::color, Between(0, 1));
    f.Field("size", &TextMesh::size);
    f.Field("faceCamera", &TextMesh::faceCamera);
    f.Field("bold", &TextMesh::bold);
    f.Field("outlineColor", &TextMesh::outlineColor, Between(0, 1));
    // Relative to the em: with size 2, an outline of 0.08 is 0.16 m before the object's scale.
    f.Field("outline", &TextMesh::outline, AtLeast(0).AtMost(0.5));
}

void TextMesh::OnEnable() {
    RenderRegistry::Of(scene().engine()).labels.Add(this);
}
void TextMesh::OnDisable() {
    RenderRegistry::Of(scene().engine()).labels.Remove(this);
}

}  // namespace engine
