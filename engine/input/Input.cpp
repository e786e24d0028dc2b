/*
 * Answers static input queries by looking up the input service on each call and reading the state
 * it holds for the frame. Nothing is kept between calls, so an answer follows whichever service is
 * found at that moment. When there is none, queries give false, zero or a default touch instead of
 * failing.
 */
#include "engine/input/Input.h"

#include "engine/input/InputService.h"

namespace engine {

InputService* Input::service() {
    return InputService::Find();
}

bool Input::GetMouseButtonDown(int button) {
    const InputService* s = service();
    return s && s->state().ButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    const InputService* s = service();
    return s && s->state().ButtonHeld(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputService* s = service();
    return s && s->state().ButtonUp(button);
}

glm::vec2 Input::mousePosition() {
    const InputService* s = service();
    return s ? s->state().pointerPosition() : glm::vec2(0.0f);
}

int Input::touchCount() {
    const InputService* s = service();
    return s ? s->state().touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const InputService* s = service();
    return s ? s->state().touch(index) : Touch{};
}

bool Input::GetKeyDown(Key key) {
    const InputService* s = service();
    return s && s->state().KeyDown(key);
}

bool Input::GetKey(Key key) {
    const InputService* s = service();
    return s && s->state().KeyHeld(key);
}

bool Input::GetKeyUp(Key key) {
    const InputService* s = service();
    return s && s->state().KeyUp(key);
}

// Unlike the other queries this one doesn't fall back to zero: without a service it gives the
// default window size.
glm::ivec2 Input::screenSize() {
    const InputService* s = service();
    return s ? s->windowSize() : InputService::kDefaultWindowSize;
}

}  // namespace engine
