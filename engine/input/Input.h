#pragma once
// What game code reads of the player's input in the current frame, from the running engine's input
// service (static calls; with no engine or no input service every answer is "nothing").
//
//     if (Input::GetMouseButtonDown(0)) ...           // primary pointer pressed this frame
//     glm::vec2 p = Input::mousePosition();            // pixels, origin at the bottom-left
//     if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) ...
//     if (Input::GetKeyDown(Key::P)) ...
//
// Button 0 is the primary pointer: the left mouse button or the first finger on the screen. The state
// is built once per frame, at its start (see InputState for how quick taps are kept).
#include <glm/vec2.hpp>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class InputService;

class Input {
public:
    // Buttons: 0 primary (left / first finger), 1 right, 2 middle.
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButton(int button);      // is held
    static bool GetMouseButtonUp(int button);    // went up this frame
    // The pointer (mouse, or primary finger) in window pixels, origin at the bottom-left, y up.
    static glm::vec2 mousePosition();

    static int touchCount();
    // The touch at `index` in the order the fingers went down; a default touch when out of range.
    static Touch GetTouch(int index);

    static bool GetKeyDown(Key key);  // pressed this frame
    static bool GetKey(Key key);      // is held
    static bool GetKeyUp(Key key);    // released this frame

    // The window size in pixels, the space of the positions above.
    static glm::ivec2 screenSize();

    // The current engine's input service, or nullptr.
    static InputService* service();
};

}  // namespace engine
