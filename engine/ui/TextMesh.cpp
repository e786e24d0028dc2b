/*
 * Maps the content keys of a scene label to its members, including its own colour, because
 * TextMesh derives from Component and not from Graphic.
 */
#include "engine/ui/TextMesh.h"

#include "engine/content/Fields.h"

namespace engine {

void TextMesh::DeclareFields(FieldList<TextMesh>& f) {
    f.Field("text", &TextMesh::text);
    f.Field("characterSize", &TextMesh::characterSize);
    f.Field("color", &TextMesh::color);
    f.Field("outlineColor", &TextMesh::outlineColor);
    f.Field("outline", &TextMesh::outline);
    f.Field("bold", &TextMesh::bold);
    f.Field("faceCamera", &TextMesh::faceCamera);
    f.Field("alignment", &TextMesh::alignment);
}

}  // namespace engine
