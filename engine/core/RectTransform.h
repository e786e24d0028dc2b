#pragma once
// The transform of a UI element: a rectangle placed inside its parent's rectangle.
//
// Anchors (min, max) are fractions of the parent rectangle; the pivot is a fraction of the element's
// own rectangle; anchoredPosition is the pivot's offset from the anchor reference point; sizeDelta is
// the size beyond the anchors' span. Units are canvas units (the canvas scales them to pixels).
// The local position's x and y mirror the anchored position, so position tweens move UI elements.
#include "engine/core/Transform.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Transform {
public:
    using Transform::Transform;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition() const { return glm::vec2(localPosition()); }
    void SetAnchoredPosition(glm::vec2 p) { SetLocalPosition({p.x, p.y, localPosition().z}); }

    // The rectangle in this element's local space (the pivot at the origin).
    Rect rect() const;
    // The rectangle in the space of the root rectangle (the canvas), ignoring rotation.
    Rect canvasRect() const;
    // This element's pivot point in the root rectangle's space.
    glm::vec2 canvasPivot() const;

private:
    Rect parentRect() const;
};

}  // namespace engine
