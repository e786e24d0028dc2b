/*
 * Declares the label's editable fields and keeps it listed among the RenderRegistry's labels while
 * enabled. SetText only replaces the string and touches no registry entry, so text can change
 * without the label being registered again.
 */
#include "engine/render/TextMesh.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

void TextMesh::DeclareFields(FieldList<TextMesh>& f) {
    f.Field("text", &TextMesh::text);
    f.Field("color", &TextMesh::color);
    f.Field("size", &TextMesh::size);
    f.Field("faceCamera", &TextMesh::faceCamera);
    f.Field("bold", &TextMesh::bold);
    f.Field("outlineColor", &TextMesh::outlineColor);
    f.Field("outline", &TextMesh::outline);
}

void TextMesh::OnEnable() {
    RenderRegistry::Of(scene().engine()).labels.Add(this);
}
void TextMesh::OnDisable() {
    RenderRegistry::Of(scene().engine()).labels.Remove(this);
}

}  // namespace engine
