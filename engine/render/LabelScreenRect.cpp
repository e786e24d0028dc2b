/*
 * Projects the four corners of a label's text quad to the screen and takes the box around them, so
 * a tilted sign still gets an upright rectangle. The quad is sized in ems, scaled to world units,
 * then spread along the right and up axes of whichever transform the text faces by. Each call
 * measures and projects afresh.
 */
#include "engine/render/LabelScreenRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {
constexpr float kMeasurePixels = 100.0f;  // the text is measured at this em and scaled to the label's
}  // namespace

float ScreenRect::OverlapArea(const ScreenRect& other) const {
    const float w = std::min(max.x, other.max.x) - std::max(min.x, other.min.x);
    const float h = std::min(max.y, other.max.y) - std::max(min.y, other.min.y);
    // Both sides must be positive: gaps of -2 and -3 would otherwise multiply to an area of 6.
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

std::optional<ScreenRect> LabelScreenRect(const Camera& camera, const TextMesh& label) {
    return LabelScreenRectAt(camera, label, label.transform().position());
}

std::optional<ScreenRect> LabelScreenRectAt(const Camera& camera, const TextMesh& label,
                                            const glm::vec3& position) {
    if (label.text.empty()) return std::nullopt;
    const float em = label.size * std::abs(label.transform().lossyScale().y);
    if (em <= 1e-4f) return std::nullopt;
    // The renderer's own measure where there is one (its estimate without fonts otherwise).
    RenderService* render = RenderService::Get();
    // In ems. Without a render service, a text of size 10 counts as 5.5 by 1.2, so an em of 0.5
    // gives a half size of 1.375 by 0.3.
    const glm::vec2 measured =
        render ? render->MeasureText(label.text, kMeasurePixels, label.bold) / kMeasurePixels
               : glm::vec2(0.55f * static_cast<float>(label.text.size()), 1.2f);
    const glm::vec2 half = measured * em * 0.5f;

    const Transform& facing = label.faceCamera ? camera.transform() : label.transform();
    const glm::vec3 right = facing.right() * half.x;
    const glm::vec3 up = facing.up() * half.y;
    // Starts inside out, so the first corner sets both min and max.
    ScreenRect rect{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec3& corner :
         {position - right - up, position + right - up, position - right + up, position + right + up}) {
        const glm::vec3 p = camera.WorldToScreenPoint(corner);
        if (p.z <= 0.0f) return std::nullopt;
        rect.min = glm::min(rect.min, glm::vec2(p));
        rect.max = glm::max(rect.max, glm::vec2(p));
    }
    return rect;
}

}  // namespace engine
