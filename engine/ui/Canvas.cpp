/*
 * Fits canvases to the window, places elements on them and lists the ones to draw. Refresh()
 * stores the window size and the scale, and on a root canvas also writes the rectangle; size(),
 * ScreenToCanvas() and PixelRect() then work from those stored values, so they are only as fresh
 * as the last Refresh(). OnEnable() registers the canvas with the event system and refreshes it,
 * and ScreenCanvases() reads that registration back when an event system exists.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

float Canvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, ScreenMatchMode mode, float match) {
    // An empty size would lead to a division by zero or the logarithm of zero. Answering 1 also
    // keeps the result usable as a divisor, as Refresh() and size() need.
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    const float sx = screen.x / reference.x;
    const float sy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float t = std::clamp(match, 0.0f, 1.0f);
            // Blending logarithms gives a geometric mean, so doubling one axis and halving the
            // other cancel out: sx = 2 and sy = 0.5 at t = 0.5 give exp2(0) = 1, where a plain
            // average would give 1.25.
            return std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t);
        }
        case ScreenMatchMode::Expand:
            break;
    }
    return std::min(sx, sy);
}

void Canvas::Refresh(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) {
        scaleFactor_ = 1.0f;
        screenSize_ = referenceResolution;
    } else {
        screenSize_ = {static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
        scaleFactor_ = ScaleFactorFor(screenSize_, referenceResolution, screenMatchMode, matchWidthOrHeight);
    }
    if (!isScreenSpaceRoot()) return;  // world-space and nested canvases keep their own rectangle
    if (RectTransform* rt = rectTransform()) {
        // A root canvas's rectangle is driven by the window: centred pivot (its local space is measured
        // from the canvas centre, as the game's canvas positions are), size = the window in canvas units.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->pivot = {0.5f, 0.5f};
        // With the default reference and Expand, a 540 x 1200 window has ratios 0.5 and 0.625, so
        // the scale is 0.5 and the rectangle becomes 1080 x 2400 units.
        rt->sizeDelta = screenSize_ / scaleFactor_;
    }
}

glm::vec2 Canvas::size() const {
    if (const RectTransform* rt = rectTransform()) {
        const Rect r = rt->rect();
        return {r.width, r.height};
    }
    return screenSize_ / scaleFactor_;
}

RectTransform* Canvas::rectTransform() const {
    // Null when the object has a plain Transform; callers in this class check for that.
    return dynamic_cast<RectTransform*>(&transform());
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixels) const {
    return pixels / scaleFactor_;
}

UiPlacement Canvas::PlacementOf(const Transform& element) const {
    const RectTransform* root = rectTransform();
    if (!root) return {};
    // The chain from just below the canvas down to the element.
    std::vector<const Transform*> chain;
    const Transform* t = &element;
    for (; t && t != root; t = t->parent()) chain.push_back(t);
    // The walk ran off the top of the hierarchy without meeting this canvas. For the canvas itself
    // the chain is empty and the root placement is returned.
    if (t != root) return {};
    UiPlacement p = UiPlacement::Root(*root);
    // The chain was gathered upwards, so it is read in reverse: each placement is built from its
    // parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = p.Child(**it);
    return p;
}

Rect Canvas::PixelRect(const RectTransform& element) const {
    const UiPlacement p = PlacementOf(element);
    if (!p.valid) return {};
    const Rect b = p.Bounds();
    // Canvas space and window pixels share the bottom-left origin, so scaling is enough and no
    // offset is added.
    return {b.x * scaleFactor_, b.y * scaleFactor_, b.width * scaleFactor_, b.height * scaleFactor_};
}

bool Canvas::isScreenSpaceRoot() const {
    if (renderMode == RenderMode::WorldSpace) return false;
    // Starts at the parent, since this object's own canvas would otherwise count as one above it.
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::ScreenCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    ScreenCanvases(scene, out);
    return out;
}

void Canvas::ScreenCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    auto keep = [&](Canvas* c) {
        if (&c->scene() == &scene && c->isActiveAndEnabled() && c->isScreenSpaceRoot() && c->rectTransform())
            out.push_back(c);
    };
    if (const EventSystem* events = EventSystem::current()) {
        for (const Ref<Canvas>& ref : events->enabledCanvases())
            if (Canvas* c = ref.get()) keep(c);
    } else {
        for (Canvas* c : scene.FindObjectsOfType<Canvas>()) keep(c);
    }
    // Draw order: sorting order, then creation order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // std::sort doesn't keep the order of equal elements, so the id decides between equal
        // sorting orders and the draw order stays the same from call to call.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().id() < b->gameObject().id();
    });
}

void Canvas::DeclareFields(FieldList<Canvas>& f) {
    f.Field("renderMode", &Canvas::renderMode);
    f.Field("worldCamera", &Canvas::worldCamera);
    f.Field("referenceResolution", &Canvas::referenceResolution, Above(0));
    f.Field("screenMatchMode", &Canvas::screenMatchMode);
    f.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, Between(0, 1));
    f.Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnEnable() {
    if (!rectTransform() && renderMode != RenderMode::WorldSpace)
        Log::Warning("ui",
                     "ui: canvas '" + gameObject().name() +
                         "' has no rectangle transform and is not drawn; give its object \"rect\": true");
    if (EventSystem* events = EventSystem::current()) events->RegisterCanvas(this);
    // Take the real window size at once, so code that reads the canvas size in its creation or
    // first-frame step sees the size it will keep.
    if (const EventSystem* events = EventSystem::current()) {
        const glm::ivec2 screen = events->screenSize();
        Refresh(screen.x, screen.y);
    } else {
        // Without an event system the stored size is fed back in. At first that is 1080 x 1920, so
        // a referenceResolution of 540 x 960 gives a scale of 2.
        Refresh(static_cast<int>(screenSize_.x), static_cast<int>(screenSize_.y));
    }
}

}  // namespace engine

namespace engine {

void Canvas::OnDisable() {
    // Undoes the registration made in OnEnable().
    if (EventSystem* events = EventSystem::current()) events->UnregisterCanvas(this);
}

}  // namespace engine
