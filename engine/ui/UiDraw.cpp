/*
 * Walks the screen canvases and hands each enabled Image or Text to the visitor with its pixel
 * geometry and final colour. Items are delivered as the walk meets them, so the order of calls is
 * the draw order. Each item is a local that ends after its Visit call, so a visitor must copy what
 * it wants to keep. The canvas list may be the event system's shared buffer, so a visitor must not
 * start another walk.
 */
#include "engine/ui/UiDraw.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {

// The state tint of the button that shows its state through `graphic`, if any.
glm::vec4 ButtonTint(const Graphic& graphic) {
    // The button may sit on the graphic's object or above it, and must name this very graphic as
    // its own. Other pictures inside the button get white, which leaves their colour unchanged.
    for (const Transform* t = &graphic.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (const auto* b = dynamic_cast<const Button*>(component.get()))
                if (b->enabled() && b->graphic() == &graphic) return b->tint();
    return glm::vec4(1.0f);
}

}  // namespace

void ForEachUiDrawItem(const Scene& scene, glm::ivec2 screen, UiDrawVisitor& visitor) {
    std::vector<Canvas*> local;
    EventSystem* events = EventSystem::current();
    std::vector<Canvas*>& canvases = events ? events->drawScratch() : local;
    Canvas::ScreenCanvases(scene, canvases);
    for (Canvas* canvas : canvases) {
        // Refreshing comes first so that the scale read next belongs to this window size.
        canvas->Refresh(screen.x, screen.y);
        const float scale = canvas->scaleFactor();
        ui_detail::WalkCanvas(*canvas, [&](const SceneObject& object, const UiPlacement& placement) {
            if (!dynamic_cast<const RectTransform*>(&object.transform())) return;
            for (const auto& component : object.components()) {
                const auto* g = dynamic_cast<const Graphic*>(component.get());
                if (!g || !g->enabled()) continue;
                UiDrawItem item;
                if (const auto* image = dynamic_cast<const Image*>(g)) {
                    item.kind = UiDrawItem::Kind::Image;
                    item.image = image;
                } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                    item.kind = UiDrawItem::Kind::Text;
                    item.text = text;
                } else {
                    // UiDrawItem has no kind for other graphics, so they are not reported.
                    continue;
                }
                item.canvas = canvas;
                item.graphic = g;
                item.placement = placement;
                item.pixelsPerUnit = scale;
                const auto corners = placement.Corners();
                // With a scale of 2, a corner at (100, 50) canvas units lands on pixel (200, 100);
                // item.placement itself stays in canvas units.
                for (size_t i = 0; i < corners.size(); ++i) item.corners[i] = corners[i] * scale;
                item.center = placement.Center() * scale;
                item.size = placement.Size() * scale;
                item.rotationDegrees = placement.RotationDegrees();
                // The product is per channel, alpha included: 0.5 times a tint of 0.5 draws at
                // 0.25.
                item.color = g->color * ButtonTint(*g);
                visitor.Visit(item);
            }
        });
    }
}

}  // namespace engine
