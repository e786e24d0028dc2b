/*
 * Maps the content keys of a text label to its members, taking the colour and raycast keys from
 * the declaration shared by graphics.
 */
#include "engine/ui/Text.h"

#include "engine/content/Fields.h"

namespace engine {

void Text::DeclareFields(FieldList<Text>& f) {
    DeclareGraphicFields(f);
    f.Field("text", &Text::text);
    f.Field("fontSize", &Text::fontSize);
    f.Field("alignment", &Text::alignment);
    f.Field("bold", &Text::bold);
    f.Field("outlineColor", &Text::outlineColor);
    f.Field("outline", &Text::outline);
    f.Field("shadowColor", &Text::shadowColor);
    f.Field("shadowOffset", &Text::shadowOffset);
}

}  // namespace engine
