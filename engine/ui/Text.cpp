/*
 * Binds a label's content-file field names to its members, with limits on both colours and the
 * outline width.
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
    f.Field("outlineColor", &Text::outlineColor, Between(0, 1));
    // A fraction of fontSize: at the default 40 units, 0.5 is 20 units.
    f.Field("outline", &Text::outline, AtLeast(0).AtMost(0.5));
    f.Field("shadowColor", &Text::shadowColor, Between(0, 1));
    f.Field("shadowOffset", &Text::shadowOffset);
}

}  // namespace engine
