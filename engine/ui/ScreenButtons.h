#pragma once
// The buttons a player can see on the screen-space canvases, with where they are: what the page's test
// and the run report use to press them as a finger would, at any screen size and pixel ratio.
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"

namespace engine {

class Scene;

struct ScreenButton {
    std::string name;  // the button object's name
    Rect pixels;       // its bounding rectangle in screen pixels, origin at the bottom-left
    bool interactable = false;
};

// Every enabled button on an active object of an active screen-space canvas, in draw order.
std::vector<ScreenButton> ScreenButtons(const Scene& scene);

}  // namespace engine
