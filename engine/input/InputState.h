#pragma once
// The input state of one frame: buttons, pointer position, touches and keys, built from queued events.
//
// Events are applied in arrival order at the start of each frame, and at most one change per button,
// key or finger per frame: an event that would change something already changed this frame waits, with
// every event after it, for the next frame. So a tap whose press and release arrive within one frame
// gives a frame with the button down and then a frame with it up, in that order, and is never lost.
//
// Button 0 is the primary pointer: the left mouse button, or the first finger on the screen (a finger
// that goes down while no finger and no mouse button 0 is down). The pointer position follows the mouse
// and the primary finger.
#include <bitset>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class InputState {
public:
    static constexpr int kButtonCount = 3;  // left, right, middle

    InputState();

    // Queues an event for the next BeginFrame.
    void Push(const InputEvent& event);
    // Starts a frame: clears this frame's flags, drops touches that ended last frame, then applies
    // queued events as described above.
    void BeginFrame();

    bool ButtonDown(int button) const { return Valid(button) && down_[button]; }
    bool ButtonHeld(int button) const { return Valid(button) && held_[button]; }
    bool ButtonUp(int button) const { return Valid(button) && up_[button]; }
    glm::vec2 pointerPosition() const { return pointer_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at `index` (in the order the fingers went down); a default touch when out of range.
    Touch touch(int index) const;

    bool KeyDown(Key key) const { return ValidKey(key) && keyDown_[Index(key)]; }
    bool KeyHeld(Key key) const { return ValidKey(key) && keyHeld_[Index(key)]; }
    bool KeyUp(Key key) const { return ValidKey(key) && keyUp_[Index(key)]; }

    // Events still waiting for a later frame.
    size_t pendingEvents() const { return queue_.size(); }

private:
    enum class Result { Applied, Ignored, Wait };

    static bool Valid(int button) { return button >= 0 && button < kButtonCount; }
    static bool ValidKey(Key key) { return key > Key::None && key < Key::Count; }
    static int Index(Key key) { return static_cast<int>(key); }

    Result Apply(const InputEvent& event);
    Result ApplyPointer(const InputEvent& event);
    Result ApplyFinger(const InputEvent& event);
    Result ApplyKey(const InputEvent& event);
    // Replaces the ReleaseAll at queue_[at] by one release event for each held button, key and finger.
    void ExpandReleaseAll(size_t at);
    Touch* FindTouch(int64_t finger);
    bool FingerChanged(int64_t finger) const;

    std::vector<InputEvent> queue_;

    std::bitset<kButtonCount> held_, down_, up_, buttonChanged_;
    bool button0ByFinger_ = false;  // button 0 is held by the primary finger, not the mouse
    bool hasPrimaryFinger_ = false;
    int64_t primaryFinger_ = 0;
    glm::vec2 pointer_{0.0f};

    std::vector<Touch> touches_;
    std::vector<int64_t> fingerChanged_;  // fingers that went down or up this frame

    std::bitset<kKeyCount> keyHeld_, keyDown_, keyUp_, keyChanged_;
};

}  // namespace engine
