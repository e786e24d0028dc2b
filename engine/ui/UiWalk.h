#pragma once
// Private to engine/ui: the walk over a canvas's elements in draw order, with each object's
// placement, shared by hit-testing and drawing.
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPlacement.h"

namespace engine::ui_detail {

// Calls visit(object, placement) for the canvas object and every active descendant, parents
// before children, children in order. Objects without a RectTransform get a point placement.
template <class F>
void WalkPlacements(const SceneObject& object, const UiPlacement& placement, F& visit) {
    visit(object, placement);
    for (const Transform* child : object.transform().children()) {
        const SceneObject& c = child->gameObject();
        if (!c.activeSelf() || c.destroyRequested()) continue;
        WalkPlacements(c, placement.Child(*child), visit);
    }
}

template <class F>
void WalkCanvas(const Canvas& canvas, F&& visit) {
    const RectTransform* root = canvas.rectTransform();
    if (!root || !canvas.gameObject().activeInHierarchy()) return;
    WalkPlacements(canvas.gameObject(), UiPlacement::Root(*root), visit);
}

}  // namespace engine::ui_detail
