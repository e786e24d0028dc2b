#pragma once
// A pressable UI element. A click is a press that goes down on the button and comes up over the same
// button while it is interactable; the event system detects it and raises `onClick`. The button's
// look follows its state by tinting its target graphic (the Image on its own object unless set):
// the graphic's own colour is multiplied by normalColor, pressedColor while a press that began on
// the button is held over it, or disabledColor while it is not interactable. The tint is applied when
// drawing, so the graphic's `color` stays what game code or tweens set.
#include <deque>
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Click listeners, run in the order they were added. A listener added while the event runs first
// runs at the next click.
class ButtonClickedEvent {
public:
    using Listener = std::function<void()>;
    void AddListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke() const {
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) listeners_[i]();
    }

private:
    std::deque<Listener> listeners_;
};

class Button : public Component {
public:
    enum class State { Normal, Pressed, Disabled };

    ButtonClickedEvent onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic tinted by the state; none: the Graphic on this object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Sets the interactable flag (the field may be written directly too).
    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    State state() const;
    // The multiplier the renderer applies to the target graphic's colour in the current state.
    glm::vec4 tint() const;
    // The graphic this button tints (targetGraphic, else the Graphic on its object), or nullptr.
    Graphic* graphic() const;

    // Raises onClick when interactable, as a completed press does (scripts and tests).
    void Click();

    // Set by the event system while a press that began on this button is held over it.
    void SetPressedVisual(bool pressed) { pressedVisual_ = pressed; }

    static void DeclareFields(FieldList<Button>& f);

    void OnDisable() override { pressedVisual_ = false; }

private:
    bool pressedVisual_ = false;
};

}  // namespace engine
