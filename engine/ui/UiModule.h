#pragma once
// The UI toolkit's entry points: its component types for content files, and its service.
#include "engine/ui/EventSystem.h"

namespace engine {

class ComponentRegistry;
class Engine;

// "Canvas", "Image", "Button", "Text". (Text in the 3-D scene is engine/render's TextMesh.)
void RegisterUiComponents(ComponentRegistry& registry);

// Adds the EventSystem service and makes the render service draw the UI (at once when it is already
// installed, else at the first frame). Without a pointer source the UI takes the primary pointer from the
// engine's input service (when one is installed); without a screen source, the Screen service's size.
EventSystem& InstallUi(Engine& engine, EventSystem::PointerSource pointer = {},
                       EventSystem::ScreenSource screen = {});

}  // namespace engine
