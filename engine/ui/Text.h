#pragma once
// A UI text label: a UTF-8 string laid out in the element's rectangle, drawn by the renderer with the
// engine's font. Sizes are canvas units (the canvas scales them to pixels with everything else).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where the text sits in its rectangle: row (upper, middle, lower) and column (left, center, right).
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
constexpr int EnumValueCount(TextAnchor) {
    return 9;
}  // content files give 0..8

class Text : public Graphic {
public:
    std::string text;        // '\n' starts a new line
    float fontSize = 40.0f;  // em size, canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no outline
    float outline = 0.0f;                            // outline width, fraction of the em (up to ~0.12)
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};   // drop shadow; alpha 0: none
    glm::vec2 shadowOffset{0.0f, -4.0f};             // canvas units, x right, y up

    Text() { raycastTarget = false; }  // labels do not swallow presses unless asked to

    static void DeclareFields(FieldList<Text>& f);
};

}  // namespace engine
