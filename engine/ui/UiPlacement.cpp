/*
 * Builds 2-D affine maps down a canvas's tree: Root starts the chain, and each Child call folds
 * one more element's anchors, rotation and scale into its parent's map. The queries then read the
 * finished map: ToLocal inverts it for Contains, and Corners feeds Bounds. Root sets `valid` and
 * children inherit it, so a default-built placement contains no point.
 */
#include "engine/ui/UiPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiPlacement UiPlacement::Root(const RectTransform& root) {
    UiPlacement p;
    p.valid = true;
    p.localRect = root.rect();
    // The pivot is the zero of the rectangle's own space: 800 wide with a centred pivot starts at
    // x = -400, so the origin lands at 400.
    p.origin = -glm::vec2(p.localRect.x, p.localRect.y);
    return p;
}

glm::vec2 UiPlacement::AnchorReference(const RectTransform& child, const Rect& parentRect) {
    const glm::vec2 parentMin(parentRect.x, parentRect.y);
    const glm::vec2 parentSize(parentRect.width, parentRect.height);
    // Anchors 0.2 and 0.6 with pivot 0.5 meet at 0.4; in a parent 200 wide starting at x = -100
    // that is -20.
    const glm::vec2 anchor = child.anchorMin + (child.anchorMax - child.anchorMin) * child.pivot;
    return parentMin + parentSize * anchor;
}

UiPlacement UiPlacement::Child(const Transform& child) const {
    UiPlacement p;
    p.valid = valid;
    glm::vec2 offset;  // the child's pivot in this element's space
    if (const auto* rt = dynamic_cast<const RectTransform*>(&child)) {
        offset = AnchorReference(*rt, localRect) + rt->anchoredPosition();
        p.localRect = rt->rect();
    } else {
        offset = glm::vec2(child.localPosition());
        p.localRect = {};
    }
    // The child's own axes in this element's space: its rotation seen from the front, times its scale.
    const glm::quat& q = child.localRotation();
    const glm::vec3& s = child.localScale();
    // Only x and y of the turned axes are used below, so a turn out of the canvas plane
    // foreshortens the element: 60 degrees about y halves its width.
    const glm::vec3 ax = q * glm::vec3(s.x, 0.0f, 0.0f);
    const glm::vec3 ay = q * glm::vec3(0.0f, s.y, 0.0f);
    p.origin = ToCanvas(offset);
    p.axisX = axisX * ax.x + axisY * ax.y;
    p.axisY = axisX * ay.x + axisY * ay.y;
    return p;
}

bool UiPlacement::ToLocal(glm::vec2 canvasPoint, glm::vec2& local) const {
    const float det = axisX.x * axisY.y - axisX.y * axisY.x;
    // A zero scale or an edge-on turn leaves the axes without area and so without an inverse;
    // `local` is then left unwritten.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 d = canvasPoint - origin;
    local = {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    return true;
}

bool UiPlacement::Contains(glm::vec2 canvasPoint) const {
    glm::vec2 local;
    return valid && ToLocal(canvasPoint, local) && localRect.Contains(local);
}

std::array<glm::vec2, 4> UiPlacement::Corners() const {
    const Rect& r = localRect;
    return {ToCanvas({r.x, r.y}), ToCanvas({r.x + r.width, r.y}), ToCanvas({r.x + r.width, r.y + r.height}),
            ToCanvas({r.x, r.y + r.height})};
}

float UiPlacement::RotationDegrees() const {
    return glm::degrees(std::atan2(axisX.y, axisX.x));
}

// Lengths drop the sign, so a mirrored element still has a positive size.
glm::vec2 UiPlacement::Size() const {
    return {localRect.width * glm::length(axisX), localRect.height * glm::length(axisY)};
}

Rect UiPlacement::Bounds() const {
    const auto c = Corners();
    glm::vec2 lo = c[0], hi = c[0];
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
