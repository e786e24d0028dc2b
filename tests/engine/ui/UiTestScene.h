#pragma once
// Small UI trees built in code for the UI toolkit's tests.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace ui_test {

struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};
};

inline engine::RectTransform& RT(engine::SceneObject& o) {
    return static_cast<engine::RectTransform&>(o.transform());
}

// A UI object below `parent`, with the given rectangle.
inline engine::SceneObject* AddRect(engine::Scene& scene, engine::SceneObject& parent,
                                    const std::string& name, const RectLayout& layout = {}) {
    engine::SceneObject* o = scene.CreateObject(name, &parent.transform(), true);
    engine::RectTransform& rt = RT(*o);
    rt.anchorMin = layout.anchorMin;
    rt.anchorMax = layout.anchorMax;
    rt.pivot = layout.pivot;
    rt.sizeDelta = layout.sizeDelta;
    rt.SetAnchoredPosition(layout.anchoredPosition);
    return o;
}

// A root canvas sized for a window of `screen` pixels.
inline engine::Canvas* AddCanvas(engine::Scene& scene, glm::ivec2 screen, int sortingOrder = 0,
                                 const std::string& name = "Canvas") {
    engine::SceneObject* o = scene.CreateObject(name, nullptr, true);
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->Refresh(screen.x, screen.y);
    return canvas;
}

// A button with an image, centred at `centre` (canvas units from the canvas centre) of `size`.
inline engine::Button* AddButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                                 glm::vec2 centre, glm::vec2 size) {
    engine::SceneObject* o =
        AddRect(scene, parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, centre});
    o->AddComponent<engine::Image>();
    return o->AddComponent<engine::Button>();
}

inline engine::PointerSample Press(glm::vec2 p) {
    return {p, true, true, false};
}
inline engine::PointerSample Hold(glm::vec2 p) {
    return {p, false, true, false};
}
inline engine::PointerSample Release(glm::vec2 p) {
    return {p, false, false, true};
}
inline engine::PointerSample Idle(glm::vec2 p) {
    return {p, false, false, false};
}

}  // namespace ui_test
