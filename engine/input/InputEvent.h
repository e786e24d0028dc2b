#pragma once
// One raw input event as a source reports it. Events wait in the input queue and change the frame's
// state in arrival order (see InputState).
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/input/Key.h"

namespace engine {

struct InputEvent {
    enum class Type {
        PointerDown,   // mouse button `button` pressed at `position`
        PointerMove,   // mouse moved to `position`
        PointerUp,     // mouse button `button` released at `position`
        FingerDown,    // finger `finger` touched at `position`
        FingerMove,    // finger `finger` moved to `position`
        FingerUp,      // finger `finger` lifted at `position`
        FingerCancel,  // finger `finger` taken away by the system
        KeyDown,       // `key` pressed
        KeyUp,         // `key` released
        ReleaseAll,    // focus lost: every held button and key is released, every finger canceled
    };

    Type type = Type::PointerMove;
    int button = 0;      // 0 left, 1 right, 2 middle
    int64_t finger = 0;  // the finger's id, unique while it is down
    Key key = Key::None;
    glm::vec2 position{0.0f};  // pixels, origin at the bottom-left of the window
};

}  // namespace engine
