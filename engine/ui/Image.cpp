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
    // "type" names the component in content files, so the image type is "imageType". Content that
    // sets a fill method or amount means a filled image unless it says otherwise ("imageType"
    // sorts after the fill keys and wins).
    f.Field("imageType", &Image::type);
    f.Setter<int>(
        "fillMethod",
        [](Image& image, const int& v) {
            image.fillMethod = static_cast<FillMethod>(v);
            image.type = ImageType::Filled;
        },
        Between(0, EnumValueCount(FillMethod{}) - 1));
    f.Field("fillOrigin", &Image::fillOrigin, Between(0, 3));
    f.Setter<float>("fillAmount", [](Image& image, const float& v) {
        image.SetFillAmount(v);
        image.type = ImageType::Filled;
    });
    f.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
