/*
 * Turns a queue of raw events into what one frame sees: flags for buttons and keys, the pointer
 * and the touches. BeginFrame applies events from the front until one answers Wait; Applied and
 * Ignored both use the event up. The changed sets remember what went down or up this frame and
 * decide who waits. The mouse and the primary finger share held_[0], and button0ByFinger_ tells
 * which of them holds it.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

namespace {

// A touch that ended stays in the list until the next BeginFrame, so readers can see its last
// phase, but it no longer counts as down.
bool Gone(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

}  // namespace

InputState::InputState() {
    queue_.reserve(64);
}

void InputState::Push(const InputEvent& event) {
    queue_.push_back(event);
}

void InputState::BeginFrame() {
    down_.reset();
    up_.reset();
    buttonChanged_.reset();
    keyDown_.reset();
    keyUp_.reset();
    keyChanged_.reset();
    fingerChanged_.clear();

    // Has to run before the phases are reset: an ended touch set to Stationary would come back as
    // a finger still down.
    std::erase_if(touches_, Gone);
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }

    size_t i = 0;
    while (i < queue_.size()) {
        // Expanded only when its turn comes, so it also covers what earlier events of the same
        // queue pressed. With a key press just before it, the press is applied now and the key
        // release it expands to waits for the next frame.
        if (queue_[i].type == InputEvent::Type::ReleaseAll) {
            ExpandReleaseAll(i);
            continue;  // apply the releases that replaced it (or what follows, when nothing was held)
        }
        if (Apply(queue_[i]) == Result::Wait) break;
        ++i;
    }
    // Removes only the events used up; a waiting event becomes the front of the queue for the next
    // frame.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(i));
}

Touch InputState::touch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{};
    return touches_[static_cast<size_t>(index)];
}

InputState::Result InputState::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
            return ApplyPointer(event);
        case InputEvent::Type::FingerDown:
        case InputEvent::Type::FingerMove:
        case InputEvent::Type::FingerUp:
        case InputEvent::Type::FingerCancel:
            return ApplyFinger(event);
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            return ApplyKey(event);
        case InputEvent::Type::ReleaseAll:
            break;  // expanded before it is applied
    }
    return Result::Ignored;
}

InputState::Result InputState::ApplyPointer(const InputEvent& event) {
    if (event.type == InputEvent::Type::PointerMove) {
        pointer_ = event.position;
        return Result::Applied;
    }
    const int b = event.button;
    if (!Valid(b)) return Result::Ignored;
    // While the primary finger holds button 0 the mouse's button 0 has no say.
    if (b == 0 && button0ByFinger_) return Result::Ignored;
    const bool press = event.type == InputEvent::Type::PointerDown;
    // Tested before the wait below, so a duplicate never holds up the events behind it.
    if (held_[b] == press) {  // already down (or up): a duplicate, only the position counts
        pointer_ = event.position;
        return Result::Ignored;
    }
    // Press, release, press arriving together take three frames: down, up, down.
    if (buttonChanged_[b]) return Result::Wait;
    // Set only once the event is sure to apply; a waiting event must not move the pointer early.
    pointer_ = event.position;
    held_[b] = press;
    (press ? down_ : up_)[b] = true;
    buttonChanged_[b] = true;
    return Result::Applied;
}

InputState::Result InputState::ApplyFinger(const InputEvent& event) {
    Touch* t = FindTouch(event.finger);
    // The flag is needed because primaryFinger_ keeps its old id after the finger is lifted.
    const bool primary = hasPrimaryFinger_ && primaryFinger_ == event.finger;
    switch (event.type) {
        case InputEvent::Type::FingerDown: {
            if (t) return Result::Ignored;  // already down
            // The finger was lifted this frame and is down again. FindTouch skips the ended touch,
            // so this check is what keeps two touches with one id out of the list.
            if (FingerChanged(event.finger)) return Result::Wait;
            const bool anyDown =
                std::any_of(touches_.begin(), touches_.end(), [](const Touch& o) { return !Gone(o); });
            // A finger that is already down is never promoted: when the first of two fingers
            // lifts, the second does not take over button 0.
            const bool becomesPrimary = !anyDown && !held_[0];
            // Waits before anything is changed, so that the touch's Began and the button's down
            // flag appear in the same frame.
            if (becomesPrimary && buttonChanged_[0]) return Result::Wait;
            touches_.push_back(Touch{event.finger, event.position, glm::vec2(0.0f), TouchPhase::Began});
            fingerChanged_.push_back(event.finger);
            if (becomesPrimary) {
                hasPrimaryFinger_ = true;
                primaryFinger_ = event.finger;
                button0ByFinger_ = true;
                held_[0] = true;
                down_[0] = true;
                buttonChanged_[0] = true;
                pointer_ = event.position;
            }
            return Result::Applied;
        }
        case InputEvent::Type::FingerMove: {
            if (!t) return Result::Ignored;
            // Moves within a frame add up: from 10 to 14 and then to 17 gives a delta of 7.
            t->deltaPosition += event.position - t->position;
            t->position = event.position;
            // A touch that began this frame keeps Began even if it has moved since; its delta
            // still shows the movement.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            if (primary) pointer_ = event.position;
            return Result::Applied;
        }
        case InputEvent::Type::FingerUp:
        case InputEvent::Type::FingerCancel: {
            if (!t) return Result::Ignored;
            if (FingerChanged(event.finger)) return Result::Wait;
            if (primary && buttonChanged_[0]) return Result::Wait;
            t->deltaPosition += event.position - t->position;
            t->position = event.position;
            t->phase = event.type == InputEvent::Type::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            fingerChanged_.push_back(event.finger);
            // A canceled primary finger releases button 0 just like a lifted one, including the up
            // flag.
            if (primary) {
                hasPrimaryFinger_ = false;
                button0ByFinger_ = false;
                held_[0] = false;
                up_[0] = true;
                buttonChanged_[0] = true;
                pointer_ = event.position;
            }
            return Result::Applied;
        }
        default:
            return Result::Ignored;
    }
}

InputState::Result InputState::ApplyKey(const InputEvent& event) {
    if (!ValidKey(event.key)) return Result::Ignored;
    const int k = Index(event.key);
    const bool press = event.type == InputEvent::Type::KeyDown;
    // Comes before the wait, so key repeats are dropped at once and do not delay other input.
    if (keyHeld_[k] == press) return Result::Ignored;  // a repeat, or a release of a key not held
    if (keyChanged_[k]) return Result::Wait;
    keyHeld_[k] = press;
    (press ? keyDown_ : keyUp_)[k] = true;
    keyChanged_[k] = true;
    return Result::Applied;
}

void InputState::ExpandReleaseAll(size_t at) {
    std::vector<InputEvent> releases;
    for (int b = 0; b < kButtonCount; ++b) {
        // Button 0 held by a finger is left out, because the cancel of that finger below releases
        // it.
        if (!held_[b] || (b == 0 && button0ByFinger_)) continue;
        InputEvent e;
        e.type = InputEvent::Type::PointerUp;
        e.button = b;
        // The current position, so the release does not move the pointer.
        e.position = pointer_;
        releases.push_back(e);
    }
    for (const Touch& t : touches_) {
        if (Gone(t)) continue;
        InputEvent e;
        e.type = InputEvent::Type::FingerCancel;
        e.finger = t.fingerId;
        e.position = t.position;
        releases.push_back(e);
    }
    // Starts at 1 because 0 is Key::None.
    for (int k = 1; k < kKeyCount; ++k) {
        if (!keyHeld_[k]) continue;
        InputEvent e;
        e.type = InputEvent::Type::KeyUp;
        e.key = static_cast<Key>(k);
        releases.push_back(e);
    }
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(at));
    // The releases take the exact place of the ReleaseAll, so events that arrived after it still
    // come after them.
    queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(at), releases.begin(), releases.end());
}

// The pointer goes into touches_ and is invalid once the vector grows; ApplyFinger adds a touch
// only when this returned null.
Touch* InputState::FindTouch(int64_t finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger && !Gone(t)) return &t;
    return nullptr;
}

bool InputState::FingerChanged(int64_t finger) const {
    return std::find(fingerChanged_.begin(), fingerChanged_.end(), finger) != fingerChanged_.end();
}

}  // namespace engine
