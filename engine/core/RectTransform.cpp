/*
 * Resolves a UI element's rectangle from its anchors, pivot and size, in its own space and in that
 * of the root rectangle. canvasRect and canvasPivot call each other up the parent chain until a
 * transform without a RectTransform parent ends the recursion. Nothing is cached, so each call
 * walks the ancestors again.
 */
#include "engine/core/RectTransform.h"

namespace engine {

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {0, 0, 0, 0};
}

Rect RectTransform::rect() const {
    const Rect parentSpan = parentRect();
    // With a parent 800 wide, anchors 0.25 to 0.75 and a sizeDelta of 20, the width is 800 * 0.5 +
    // 20 = 420.
    const glm::vec2 size =
        glm::vec2(parentSpan.width, parentSpan.height) * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::canvasPivot() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    if (!p) return anchoredPosition() + sizeDelta * pivot;  // the root rectangle: bottom-left at origin
    const Rect pr = p->canvasRect();
    // This element's own scale is left out, since its offset is measured in the parent's space.
    const glm::vec2 parentScale = glm::vec2(p->localScale()) * [&] {
        glm::vec2 s(1.0f);
        for (auto* a = dynamic_cast<const RectTransform*>(p->parent()); a;
             a = dynamic_cast<const RectTransform*>(a->parent()))
            s *= glm::vec2(a->localScale());
        return s;
    }();
    const glm::vec2 reference = glm::vec2(pr.x, pr.y) + glm::vec2(pr.width, pr.height) *
                                                            (anchorMin + (anchorMax - anchorMin) * pivot);
    return reference + anchoredPosition() * parentScale;
}

Rect RectTransform::canvasRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    if (!p) return {0, 0, sizeDelta.x * localScale().x, sizeDelta.y * localScale().y};
    // Here the own scale counts too: 0.5 under a parent at 2 gives 1.
    glm::vec2 scale(localScale());
    for (auto* a = p; a; a = dynamic_cast<const RectTransform*>(a->parent()))
        scale *= glm::vec2(a->localScale());
    const Rect local = rect();
    const glm::vec2 size = glm::vec2(local.width, local.height) * scale;
    const glm::vec2 pivotPoint = canvasPivot();
    return {pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};
}

}  // namespace engine
