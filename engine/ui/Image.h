#pragma once
// A UI picture: a sprite (or a plain colour when none is set) stretched over the element's
// rectangle, tinted by `color`. A Filled image shows only part of itself (a loading bar, a radial
// timer), the part set by `fillAmount`, which is clamped to 0..1.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// How many values content files may give (0..count-1).
constexpr int EnumValueCount(ImageType) {
    return 2;
}
constexpr int EnumValueCount(FillMethod) {
    return 3;
}

// Content fields: "sprite", "color", "raycastTarget", "imageType" (0 simple, 1 filled), "fillMethod",
// "fillOrigin", "fillAmount", "preserveAspect". Setting a fill method or amount makes the image a
// filled one unless "imageType" says otherwise.
class Image : public Graphic {
public:
    // The picture (content: its asset path, "sprites/coin"); none: a plain rectangle of `color`.
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: 0 starts at the top and grows clockwise. Only origin 0 is drawn; other origins are
    // kept for content but drawn as 0.
    int fillOrigin = 0;
    // Keeps the sprite's width:height inside the rectangle (fitted and centred).
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // The part of the rectangle that is drawn, 0..1: fillAmount for Filled images, 1 otherwise.
    float shownFill() const { return type == ImageType::Filled ? fillAmount_ : 1.0f; }

    static void DeclareFields(FieldList<Image>& f);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
