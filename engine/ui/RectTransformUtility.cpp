/*
 * Converts points between window pixels, canvas units and an element's local space. The methods
 * that take an element find its root canvas with CanvasOf and ask that canvas for a UiPlacement;
 * without a valid placement they report failure or fall back to world positions. The two
 * canvas-centre conversions are plain arithmetic on the sizes passed in.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

Canvas* RectTransformUtility::CanvasOf(const Transform& element) {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas: each one higher up replaces it, so a nested
    // canvas yields the outermost one.
    for (const Transform* t = &element; t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint, const Camera* /*camera*/,
                                                              glm::vec2& localPoint) {
    const Canvas* canvas = CanvasOf(rect);
    if (!canvas || !canvas->isScreenSpaceRoot()) return false;
    const UiPlacement placement = canvas->PlacementOf(rect);
    if (!placement.valid) return false;
    // A separate variable keeps the caller's localPoint untouched when the conversion fails.
    glm::vec2 local;
    if (!placement.ToLocal(canvas->ScreenToCanvas(screenPoint), local)) return false;
    localPoint = local;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
    glm::vec2 local;
    // The point is already in the rectangle's own space, so an upright containment test also works
    // for a rotated element.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

glm::vec2 RectTransformUtility::ScreenToCanvasCentre(glm::vec2 screenPoint, glm::vec2 screen,
                                                     glm::vec2 canvasSize) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return {0.0f, 0.0f};
    // For a 1920x1080 window and a 960x540 canvas, pixel (1440, 540) is (480, 0) from the centre,
    // a quarter of the width, which gives (240, 0).
    return (screenPoint - screen * 0.5f) / screen * canvasSize;
}

glm::vec2 RectTransformUtility::CanvasCentreToScreen(glm::vec2 canvasPoint, glm::vec2 screen,
                                                     glm::vec2 canvasSize) {
    // An empty canvas cannot be divided by, so the window centre is returned.
    if (canvasSize.x <= 0.0f || canvasSize.y <= 0.0f) return screen * 0.5f;
    return canvasPoint / canvasSize * screen + screen * 0.5f;
}

glm::vec3 RectTransformUtility::CanvasPosition(const Transform& element) {
    const Canvas* canvas = CanvasOf(element);
    const UiPlacement p = canvas ? canvas->PlacementOf(element) : UiPlacement{};
    if (!p.valid) return element.position();
    // The placement origin is measured from the canvas corner: on an 800x600 canvas, (500, 300)
    // becomes (100, 0).
    return {p.origin - canvas->size() * 0.5f, element.position().z};
}

void RectTransformUtility::SetCanvasPosition(Transform& element, const glm::vec3& canvasCentrePoint) {
    const Canvas* canvas = CanvasOf(element);
    const Transform* parent = element.parent();
    // A local position is expressed in the parent's space, so the parent's placement is inverted,
    // not the element's own.
    const UiPlacement parentPlacement = canvas && parent ? canvas->PlacementOf(*parent) : UiPlacement{};
    glm::vec2 local;
    // The validity test comes first, so canvas->size() is not reached when there is no canvas.
    if (!parentPlacement.valid ||
        !parentPlacement.ToLocal(glm::vec2(canvasCentrePoint) + canvas->size() * 0.5f, local)) {
        element.SetPosition(canvasCentrePoint);  // not on a canvas: a plain world position
        return;
    }
    // A RectTransform's position counts from its anchor reference: a parent-space point (150, 40)
    // with reference (100, 0) is stored as (50, 40).
    if (const auto* rt = dynamic_cast<const RectTransform*>(&element))
        local -= UiPlacement::AnchorReference(*rt, parentPlacement.localRect);
    element.SetLocalPosition({local.x, local.y, element.localPosition().z});
}

}  // namespace engine
