#include "engine/ui/Graphic.h"

#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

template <class T>
void Graphic::DeclareGraphicFields(FieldList<T>& f) {
    f.Field("color", &Graphic::color, Between(0, 1));
    f.Field("raycastTarget", &Graphic::raycastTarget);
}

// The template body is visible only in this file, so another graphic type calling it needs its own
// instantiation here to link.
template void Graphic::DeclareGraphicFields<Image>(FieldList<Image>& f);
template void Graphic::DeclareGraphicFields<Text>(FieldList<Text>& f);

}  // namespace engine
