/*
 * Hooks the UI toolkit into the engine: its component types go into the content registry, its
 * drawer onto the render service and its event system among the engine's services.
 */
#include "engine/ui/UiModule.h"

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    registry.Register<Text>("Text");
}

EventSystem& InstallUi(Engine& engine, EventSystem::PointerSource pointer, EventSystem::ScreenSource screen) {
    if (RenderService* render = engine.GetService<RenderService>()) AttachUiDrawer(*render);
    // On a repeated call the first event system stays, and the new pointer and screen sources are
    // dropped.
    if (EventSystem* existing = engine.GetService<EventSystem>()) return *existing;
    return engine.AddService(std::make_unique<EventSystem>(std::move(pointer), std::move(screen)));
}

}  // namespace engine
