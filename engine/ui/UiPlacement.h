#pragma once
// Where a UI element sits on its canvas: a 2-D affine map from the element's own rectangle space (its
// pivot at the origin, canvas units) to canvas space (canvas units, origin at the bottom-left corner of
// the canvas rectangle). It carries the element's anchors, anchored position, rotation and scale and
// those of all its parents, so rotated and scaled elements (a rocking hand, a growing coin) are placed
// exactly.
#include <array>
#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"

namespace engine {

struct UiPlacement {
    bool valid = false;
    glm::vec2 origin{0.0f};       // canvas-space position of the element's pivot
    glm::vec2 axisX{1.0f, 0.0f};  // canvas-space image of the element's local unit x vector
    glm::vec2 axisY{0.0f, 1.0f};  // ... and of its unit y vector
    Rect localRect;               // the element's rectangle in its own space

    // The placement of the root rectangle of a canvas: its bottom-left corner at the origin.
    static UiPlacement Root(const RectTransform& root);
    // The placement of `child` whose parent has this placement. A child without a rectangle is a point
    // at its local position.
    UiPlacement Child(const Transform& child) const;

    // Where a child's pivot sits in its parent's rectangle space when its anchored position is 0:
    // the anchor reference point (the anchors' span, interpolated at the child's pivot).
    static glm::vec2 AnchorReference(const RectTransform& child, const Rect& parentRect);

    glm::vec2 ToCanvas(glm::vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // The element-space point of a canvas point; false when the element is squashed to nothing.
    bool ToLocal(glm::vec2 canvasPoint, glm::vec2& local) const;
    bool Contains(glm::vec2 canvasPoint) const;

    // Corners in canvas space: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> Corners() const;
    // The rectangle's centre in canvas space.
    glm::vec2 Center() const { return ToCanvas(localRect.center()); }
    // Counter-clockwise rotation of the element on the canvas, degrees.
    float RotationDegrees() const;
    // Size of the element on the canvas (its rectangle times its scale), canvas units.
    glm::vec2 Size() const;
    // The axis-aligned bounds of the corners.
    Rect Bounds() const;
};

}  // namespace engine
