#include "engine/ui/Button.h"

#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"

namespace engine {

Button::State Button::state() const {
    // Disabled wins over pressed, so a button made non-interactable while held shows disabledColor
    // at once.
    if (!IsInteractable()) return State::Disabled;
    return pressedVisual_ ? State::Pressed : State::Normal;
}

glm::vec4 Button::tint() const {
    switch (state()) {
        case State::Disabled:
            return disabledColor;
        case State::Pressed:
            return pressedColor;
        case State::Normal:
            break;
    }
    return normalColor;
}

Graphic* Button::graphic() const {
    // A null target falls through to the lookup on this object.
    if (Graphic* target = targetGraphic.get()) return target;
    return gameObject().GetComponent<Graphic>();
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::DeclareFields(FieldList<Button>& f) {
    f.Field("interactable", &Button::interactable);
    f.Field("targetGraphic", &Button::targetGraphic);
    f.Field("normalColor", &Button::normalColor, Between(0, 1));
    f.Field("pressedColor", &Button::pressedColor, Between(0, 1));
    f.Field("disabledColor", &Button::disabledColor, Between(0, 1));
}

}  // namespace engine
