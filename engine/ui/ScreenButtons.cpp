/*
 * Runs the element walk that hit-testing and drawing share over each screen canvas and copies out
 * what it finds, so the list is a snapshot without pointers into the scene.
 */
#include "engine/ui/ScreenButtons.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiWalk.h"

namespace engine {

std::vector<ScreenButton> ScreenButtons(const Scene& scene) {
    std::vector<ScreenButton> found;
    for (const Canvas* canvas : Canvas::ScreenCanvases(scene)) {
        ui_detail::WalkCanvas(*canvas, [&](const SceneObject& object, const UiPlacement&) {
            const auto* rect = dynamic_cast<const RectTransform*>(&object.transform());
            const Button* button = object.GetComponent<Button>();
            // A button that is not interactable is still listed, with its flag false.
            if (!rect || !button || !button->enabled()) return;
            found.push_back({object.name(), canvas->PixelRect(*rect), button->interactable});
        });
    }
    return found;
}

}  // namespace engine
