#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::DeclareFields(FieldList<Image>& f) {
    DeclareGraphicFields(f);
    f.Field("sprite", &Image::sprite);
    f.Field("type", &Image::type);
    f.Field("fillMethod", &Image::fillMethod);
    f.Field("fillOrigin", &Image::fillOrigin);
    f.Setter<float>("fillAmount", [](Image& image, const float& v) { image.SetFillAmount(v); });
    f.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
