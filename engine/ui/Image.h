#pragma once
// A UI picture: a sprite (or a plain colour when none is set) stretched over the element's
// rectangle, tinted by `color`. A Filled image shows only part of itself (a loading bar, a radial
// timer), the part set by `fillAmount`, which is clamped to 0..1.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
public:
    // Asset path of the sprite ("sprites/coin"); empty: a plain rectangle of `color`.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: 0 starts at the top and grows clockwise (the only origin drawn).
    int fillOrigin = 0;
    // Keeps the sprite's width:height inside the rectangle (letterboxed, centred).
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
