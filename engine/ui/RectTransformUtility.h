#pragma once
// Conversions between window pixels, canvas units and UI rectangles.
//
// Pixels: window pixels, origin at the bottom-left, y up. Canvas space: canvas units, origin at the
// bottom-left corner of the root canvas rectangle. Canvas centre space: canvas units measured from
// the canvas centre (the frame the game uses to place effects "on the canvas").
//
// The `camera` arguments stand for the camera a canvas renders through. Both screen-space modes map
// canvas units to pixels the same way in this engine, so the camera is accepted and not needed;
// world-space canvases are not supported and every conversion on them reports failure.
#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"

namespace engine {

class Camera;
class Canvas;

class RectTransformUtility {
public:
    // The point of `rect`'s own local space (its pivot at the origin, canvas units, its own rotation
    // and scale undone) under the screen point. False when the rectangle is not under a
    // screen-space canvas or is squashed to nothing; `localPoint` is then left unchanged.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec2& localPoint);
    // Whether the screen point lies inside `rect` (rotation and scale included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const Camera* camera = nullptr);

    // The canvas that places `element`: the root canvas at or above it, or nullptr.
    static Canvas* CanvasOf(const Transform& element);

    // Window pixels <-> canvas centre space, for a window of `screen` pixels showing a canvas of
    // `canvasSize` units: ((sx - W/2) / W * cw, (sy - H/2) / H * ch) and back.
    static glm::vec2 ScreenToCanvasCentre(glm::vec2 screenPoint, glm::vec2 screen, glm::vec2 canvasSize);
    static glm::vec2 CanvasCentreToScreen(glm::vec2 canvasPoint, glm::vec2 screen, glm::vec2 canvasSize);

    // Where an element's pivot is, in canvas centre space (anchors, rotation and scale of the
    // element's parents included), and the inverse: moves the element so that its pivot lands on a
    // canvas-centre point. Use these to move UI elements between parents that are anchored
    // differently. CanvasPosition's z is the element's world z; SetCanvasPosition keeps the
    // element's own local z. Elements not under a canvas fall back to plain world positions.
    static glm::vec3 CanvasPosition(const Transform& element);
    static void SetCanvasPosition(Transform& element, const glm::vec3& canvasCentrePoint);
};

}  // namespace engine
