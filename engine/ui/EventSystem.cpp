/*
 * Turns one pointer sample per frame into presses, selection and clicks on UI buttons. UiEvents
 * takes the sample from the injected source or from Input and hands it to Process, which sizes the
 * canvases, raycasts and moves pressed_ and selected_ along. Process also stores the scene,
 * pointer position and window size, and IsPointerOverUI raycasts with those later, so it answers
 * false before the first frame and after SceneUnloaded. Raycast and RefreshCanvases both refill
 * scratch_, so neither may be called while that list is being iterated.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {

PointerSample PointerFromInput() {
    PointerSample p;
    p.position = Input::mousePosition();
    p.down = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.up = Input::GetMouseButtonUp(0);
    return p;
}

}  // namespace

EventSystem::EventSystem(PointerSource pointer, ScreenSource screen)
    : pointerSource_(std::move(pointer)), screenSource_(std::move(screen)) {}

EventSystem* EventSystem::current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetService<EventSystem>();
}

glm::ivec2 EventSystem::screenSize() const {
    if (screenSource_) return screenSource_();
    return {Screen::width(), Screen::height()};
}

void EventSystem::RegisterCanvas(Canvas* canvas) {
    // Registering a canvas that is already listed leaves its single entry in place.
    for (const Ref<Canvas>& c : canvases_)
        if (c == canvas && c) return;
    // Drop entries of destroyed canvases while we are here.
    canvases_.erase(
        std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
        canvases_.end());
    canvases_.push_back(Ref<Canvas>(canvas));
}

void EventSystem::UnregisterCanvas(Canvas* canvas) {
    // Expired entries go in the same pass, so a canvas destroyed without unregistering does not
    // linger here.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return c == canvas || !c; }),
                    canvases_.end());
}

void EventSystem::RefreshCanvases(const Scene& scene, glm::ivec2 screen) {
    Canvas::ScreenCanvases(scene, scratch_);
    for (Canvas* canvas : scratch_) canvas->Refresh(screen.x, screen.y);
}

Graphic* EventSystem::Raycast(const Scene& scene, glm::vec2 pixels, glm::ivec2 screen) const {
    Canvas::ScreenCanvases(scene, scratch_);
    // The list is in draw order, so going backwards meets the topmost canvas first, and the first
    // canvas with a hit ends the search.
    for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
        Canvas& canvas = **it;
        // Raycast can be called outside Process, so each canvas is sized for this window before
        // pixels are converted to its units.
        canvas.Refresh(screen.x, screen.y);
        const glm::vec2 point = canvas.ScreenToCanvas(pixels);
        Graphic* hit = nullptr;  // the last hit in draw order is the topmost
        ui_detail::WalkCanvas(canvas, [&](const SceneObject& object, const UiPlacement& placement) {
            if (!dynamic_cast<const RectTransform*>(&object.transform())) return;
            for (const auto& component : object.components()) {
                auto* g = dynamic_cast<Graphic*>(component.get());
                if (g && g->enabled() && g->raycastTarget && placement.Contains(point)) hit = g;
            }
        });
        if (hit) return hit;
    }
    return nullptr;
}

Button* EventSystem::ButtonOf(const Graphic* hit) {
    // The hit is often a picture inside the button, hence the search through parents. A null hit
    // is accepted, so a Raycast result can be passed straight in.
    return hit ? hit->gameObject().GetComponentInParent<Button>() : nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    // lastScene_ is only compared until it matches the running scene, so a scene replaced since
    // the last frame is not dereferenced.
    if (!lastScene_ || !Engine::HasCurrent() || &Engine::Current().scene() != lastScene_) return false;
    return Raycast(*lastScene_, lastPointer_, lastScreen_) != nullptr;
}

void EventSystem::Process(Scene& scene, const PointerSample& pointer, glm::ivec2 screen) {
    RefreshCanvases(scene, screen);
    lastScene_ = &scene;
    lastPointer_ = pointer.position;
    lastScreen_ = screen;

    if (pointer.down) {
        Button* button = ButtonOf(Raycast(scene, pointer.position, screen));
        // An earlier press may still be recorded, so its button loses the pressed look before
        // pressed_ is overwritten. If it is the same button, the held branch below sets the look
        // again.
        if (Button* old = pressed_.get()) old->SetPressedVisual(false);
        if (button && button->IsInteractable()) {
            pressed_ = Ref<Button>(button);
            selected_ = Ref<SceneObject>(&button->gameObject());
        } else {
            // A press on anything that is not an interactable button ends the selection.
            pressed_.reset();
            selected_.reset();
        }
    }

    if (!pointer.down && !pointer.held && !pointer.up) {
        // The release never came (the pointer is simply up): the press ends without a click.
        if (Button* pressed = pressed_.get()) pressed->SetPressedVisual(false);
        pressed_.reset();
    }
    if (Button* pressed = pressed_.get()) {
        // A press that began this frame is over its button by definition.
        const bool over = pointer.down || ButtonOf(Raycast(scene, pointer.position, screen)) == pressed;
        // When down and up arrive in the same sample, the press recorded above is released here at
        // once and still counts as a click.
        if (pointer.up) {
            pressed->SetPressedVisual(false);
            pressed_.reset();
            // The press is cleared before the handler runs, so a handler that reads
            // pressedButton() sees none. Interactability is checked again because it may have
            // changed while the button was held.
            if (over && pressed->IsInteractable()) pressed->onClick.Invoke();
        } else {
            pressed->SetPressedVisual(over);
        }
    }
    // Also clears a reference whose button was destroyed during the hold, which the block above
    // skips.
    if (pointer.up) pressed_.reset();
}

void EventSystem::UiEvents(Scene& scene) {
    // The render service may be installed after the UI: hand it the UI drawer at the first frame.
    if (!drawerAttached_)
        if (RenderService* render = RenderService::Get()) {
            AttachUiDrawer(*render);
            drawerAttached_ = true;
        }
    const PointerSample pointer = pointerSource_ ? pointerSource_() : PointerFromInput();
    Process(scene, pointer, screenSize());
}

void EventSystem::SceneUnloaded() {
    // The look is reset while pressed_ still leads to the button. canvases_ is left alone, since
    // canvases register and unregister themselves.
    if (Button* b = pressed_.get()) b->SetPressedVisual(false);
    pressed_.reset();
    selected_.reset();
    lastScene_ = nullptr;
}

}  // namespace engine
