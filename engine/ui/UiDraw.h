#pragma once
// What the renderer needs to draw the UI: a walk over every drawn element of the active screen-space
// canvases, in draw order (canvases by sorting order, then creation order; within a canvas the
// hierarchy in order, parents before children, later siblings on top). Elements on inactive objects,
// disabled graphics and elements with no RectTransform are skipped.
#include <array>
#include <concepts>
#include <glm/glm.hpp>
#include <string_view>

#include "engine/ui/UiPlacement.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;
class Scene;

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Canvas* canvas = nullptr;
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set for Kind::Image
    const Text* text = nullptr;    // set for Kind::Text

    UiPlacement placement;       // canvas units (see UiPlacement)
    float pixelsPerUnit = 1.0f;  // the canvas scale factor: multiply canvas sizes (font size) by it

    // Window pixels, origin at the bottom-left, y up.
    std::array<glm::vec2, 4> corners{};  // bottom-left, bottom-right, top-right, top-left of the element
    glm::vec2 center{0.0f};              // centre of the rectangle
    glm::vec2 size{0.0f};                // width and height of the (scaled) rectangle, unrotated
    float rotationDegrees = 0.0f;        // counter-clockwise on screen

    // The colour to draw with: the graphic's colour times its button's state tint.
    glm::vec4 color{1.0f};
};

class UiDrawVisitor {
public:
    virtual void Visit(const UiDrawItem& item) = 0;

protected:
    ~UiDrawVisitor() = default;
};

// Refreshes the canvases for a window of `screen` pixels and calls `visitor` for every element.
// Allocates nothing once its buffers have grown.
void ForEachUiDrawItem(const Scene& scene, glm::ivec2 screen, UiDrawVisitor& visitor);

// The same with any callable taking a const UiDrawItem&.
template <class F>
requires std::invocable<F&, const UiDrawItem&>
void ForEachUiDrawItem(const Scene& scene, glm::ivec2 screen, F&& visit) {
    struct Adapter final : UiDrawVisitor {
        explicit Adapter(F& f) : f(f) {}
        void Visit(const UiDrawItem& item) override { f(item); }
        F& f;
    } adapter(visit);
    ForEachUiDrawItem(scene, screen, static_cast<UiDrawVisitor&>(adapter));
}

}  // namespace engine
