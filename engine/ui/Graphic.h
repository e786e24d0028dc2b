#pragma once
// The base of every UI element that is drawn: a colour with alpha and whether the element takes part
// in pointer hit-testing. Image and Text derive from it. A graphic draws in the rectangle of its
// object's RectTransform; an object without one is not drawn.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace engine {

template <class T>
class FieldList;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};      // r, g, b, a in 0..1; multiplies the sprite's own colours
    bool raycastTarget = true;  // hit by pointer presses (a press on it is a press "on the UI")

    // The element's rectangle transform, or nullptr when its object has a plain transform.
    RectTransform* rectTransform() const;

    // Colour setters in the toolkit's own spelling, for code that prefers them.
    void SetColor(const glm::vec4& c) { color = c; }
    void SetAlpha(float a) { color.a = a; }

protected:
    // The fields every graphic declares ("color", "raycastTarget"); instantiated for Image and Text.
    template <class T>
    static void DeclareGraphicFields(FieldList<T>& f);
};

}  // namespace engine
