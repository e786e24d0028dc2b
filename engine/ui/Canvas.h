#pragma once
// The root of a UI: a rectangle in canvas units that covers the whole screen, and the scale that maps
// canvas units to window pixels.
//
// Canvas units are the units of the reference layout, 1080 x 1920 portrait. The scale factor is chosen
// from the window size by `screenMatchMode`:
//   Expand (default)    the smaller of width/1080 and height/1920: the whole reference area is always
//                       visible, and the canvas grows along the longer side (a 9:19.5 phone gets a
//                       1080 x 2340 canvas, a 3:4 tablet 1440 x 1920). Edge-anchored elements follow
//                       the screen edges; centred ones keep their place and size.
//   Shrink              the larger of the two: the canvas is never bigger than the reference, parts of
//                       the reference layout may fall outside the screen.
//   MatchWidthOrHeight  a blend between matching the width (0) and the height (1), in log space.
// The canvas object's RectTransform is kept at the canvas size (window pixels / scale factor) with a
// centred pivot, so code that reads the canvas rectangle's size gets the visible area in canvas units
// and points in its local space are measured from the canvas centre.
//
// Render modes: ScreenSpaceOverlay draws over the scene; ScreenSpaceCamera stands for a canvas placed in
// front of `worldCamera` that fills its view, so it maps to the screen exactly like an overlay (it is
// drawn over the scene as well); WorldSpace canvases are not drawn or hit-tested by this engine (the
// game uses engine/render's TextMesh for text in the scene).
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Scene;
template <class T>
class FieldList;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
enum class ScreenMatchMode { Expand = 0, Shrink = 1, MatchWidthOrHeight = 2 };
// How many values content files may give (0..count-1).
constexpr int EnumValueCount(RenderMode) {
    return 3;
}
constexpr int EnumValueCount(ScreenMatchMode) {
    return 3;
}

class Canvas : public Component {
public:
    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // ScreenSpaceCamera: the camera the canvas stands in front of
    glm::vec2 referenceResolution = kReferenceResolution;  // canvas units
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;  // MatchWidthOrHeight: 0 width .. 1 height
    int sortingOrder = 0;             // canvases with a higher order draw on top and are hit first

    // Window pixels per canvas unit for a window of `screen` pixels.
    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, ScreenMatchMode mode, float match);

    // Takes the window size in pixels: recomputes the scale and sets the canvas rectangle to the size
    // of the window in canvas units. Called by the event system every frame and on activation; a size
    // of 0 (no window yet) keeps the reference size at a scale of 1.
    void Refresh(int screenWidth, int screenHeight);

    float scaleFactor() const { return scaleFactor_; }
    glm::vec2 screenSize() const { return screenSize_; }  // pixels, as of the last Refresh
    glm::vec2 size() const;                               // canvas units
    RectTransform* rectTransform() const;

    // Canvas space: canvas units with the origin at the bottom-left corner of the canvas rectangle.
    // Pixels: the window's pixels, origin at the bottom-left.
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * scaleFactor_; }
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;

    // Where an element under this canvas sits (rotation and scale included), and its bounding
    // rectangle in window pixels. An element that is not below this canvas gets an empty placement;
    // a plain transform below it is placed as a point at its local position.
    UiPlacement PlacementOf(const Transform& element) const;
    Rect PixelRect(const RectTransform& element) const;

    // True for a canvas that is drawn over the screen (not world space) and has no canvas above it.
    bool isScreenSpaceRoot() const;

    // Every root screen-space canvas of the scene that is active, in draw order: sortingOrder, then
    // creation order. Later ones draw on top.
    static std::vector<Canvas*> ScreenCanvases(const Scene& scene);
    // The same into `out` (cleared first), without allocating once `out` has grown: from the event
    // system's list of enabled canvases when one is installed, else by a scan of the scene.
    static void ScreenCanvases(const Scene& scene, std::vector<Canvas*>& out);

    static void DeclareFields(FieldList<Canvas>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
    glm::vec2 screenSize_ = kReferenceResolution;
};

}  // namespace engine
