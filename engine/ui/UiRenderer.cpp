/*
 * Translates UI items into the renderer's lists. AttachUiDrawer installs a callback that adds the
 * world images first and then runs AppendUiToDrawList, which turns each visible item into a
 * rectangle or a label. Items arrive centred and with y up, so positions are flipped and moved to
 * the top-left corner on the way.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <memory>

#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/WorldUiImages.h"

namespace engine {

namespace {

FillMode FillModeOf(const Image& image) {
    switch (image.fillMethod) {
        case FillMethod::Vertical:
            return FillMode::Vertical;
        case FillMethod::Radial360:
            return FillMode::Radial;
        case FillMethod::Horizontal:
            break;
    }
    return FillMode::Horizontal;
}

// Reads the anchor as row * 3 + column: 5 is column 2, right, and RowOf makes it row 1, middle.
TextAlign ColumnOf(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0:
            return TextAlign::Left;
        case 2:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

TextVAlign RowOf(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 0:
            return TextVAlign::Top;
        case 2:
            return TextVAlign::Bottom;
        default:
            return TextVAlign::Middle;
    }
}

}  // namespace

// Each item adds at most one entry to `list.ui`, in the order of the walk, so images and labels
// keep their stacking among each other.
void AppendUiToDrawList(const Scene& scene, RenderService& render, DrawList& list, int width, int height) {
    const float screenHeight = static_cast<float>(height);
    ForEachUiDrawItem(scene, {width, height}, [&](const UiDrawItem& item) {
        // This returns from the lambda only; the walk goes on with the next item.
        if (item.color.a <= 0.0f) return;  // fully transparent: nothing to draw
        // The render list's pixels: origin at the top-left, y down.
        const glm::vec2 centre{item.center.x, screenHeight - item.center.y};
        glm::vec2 size = item.size;
        if (item.kind == UiDrawItem::Kind::Image) {
            const Image& image = *item.image;
            if (image.preserveAspect && image.sprite) {
                const glm::vec2 s = image.sprite->size();
                if (s.x > 0.0f && s.y > 0.0f && size.x > 0.0f && size.y > 0.0f) {
                    // The smaller ratio fits the whole sprite: 200 x 100 in a 100 x 100 rectangle
                    // gives 0.5, so 100 x 50. The position is taken from the centre afterwards,
                    // which keeps the result centred.
                    const float fit = std::min(size.x / s.x, size.y / s.y);
                    size = s * fit;
                }
            }
            UiRect rect;
            rect.position = centre - size * 0.5f;
            rect.size = size;
            rect.sprite = render.TextureOf(image.sprite);
            rect.color = item.color;
            rect.fill = image.shownFill();
            rect.fillMode = FillModeOf(image);
            rect.rotation = -item.rotationDegrees;  // counter-clockwise on screen -> clockwise in y-down
            if (image.sprite) {
                // Nine-slice sprites keep their corners: one sprite pixel per canvas unit, shrunk when the
                // rectangle is smaller than the borders.
                const glm::vec4 border = image.sprite->border();
                rect.slice = border;
                // At 2 pixels per unit, borders x + z of 60 would need 120 pixels; in a width of
                // 90 the scale drops to 1.5 and the two borders just meet. Both directions share
                // the one scale, so corners keep their proportions. The size here is the one
                // already fitted to the sprite's aspect.
                float scale = item.pixelsPerUnit * glm::length(item.placement.axisX);
                if (border.x + border.z > 0.0f) scale = std::min(scale, size.x / (border.x + border.z));
                if (border.y + border.w > 0.0f) scale = std::min(scale, size.y / (border.y + border.w));
                rect.sliceScale = scale;
            }
            if (rect.fill <= 0.0f) return;
            list.ui.emplace_back(rect);
        } else {
            const Text& text = *item.text;
            if (text.text.empty()) return;
            UiText label;
            label.position = centre - size * 0.5f;
            label.size = size;
            label.text = text.text;
            // The font scales with the canvas and with the element's own scale.
            label.pixelSize = text.fontSize * item.pixelsPerUnit * glm::length(item.placement.axisY);
            label.color = item.color;
            label.outlineColor = text.outline > 0.0f ? text.outlineColor : glm::vec4(0.0f);
            label.outline = text.outline;
            label.bold = text.bold;
            if (text.shadowColor.a > 0.0f) {
                // The offset takes the same factor as the font size, so the shadow keeps its
                // distance relative to the letters at any canvas scale.
                const float px = item.pixelsPerUnit * glm::length(item.placement.axisY);
                // The shadow fades along with its text: a shadow alpha of 0.5 under an item alpha
                // of 0.5 is drawn at 0.25.
                label.shadowColor = text.shadowColor * glm::vec4(1, 1, 1, item.color.a);
                label.shadowOffset = {text.shadowOffset.x * px, -text.shadowOffset.y * px};  // y down
            } else {
                label.shadowColor = glm::vec4(0.0f);
            }
            label.align = ColumnOf(text.alignment);
            label.valign = RowOf(text.alignment);
            // A zero font size or an element flattened to zero height leaves no letters to draw.
            if (label.pixelSize <= 0.0f) return;
            list.ui.emplace_back(std::move(label));
        }
    });
}

void AttachUiDrawer(RenderService& render) {
    // The drawer is copied around as a std::function: the scan cache of world images is shared.
    auto worldImages = std::make_shared<WorldUiImages>();
    // Screen's size is read on each call, not captured here, so a resized window is picked up by
    // the next draw.
    render.SetUiDrawer([worldImages](Scene& scene, RenderService& rs, DrawList& list) {
        worldImages->AppendTo(scene, rs, list);
        AppendUiToDrawList(scene, rs, list, Screen::width(), Screen::height());
    });
}

}  // namespace engine
