#pragma once
// A timed input source: script events (from a file, or added by code) are delivered to the input queue
// in the first frame whose script clock has reached their time, in time order (ties in the order they
// were added). Several events due in one frame keep their order; InputState spreads a press and a
// release over two frames so that neither is lost.
//
// The pointer is replayed as one finger on the touch screen, as the game is played: a down gives touch
// 0 in its Began phase and primary button 0 down, a move while down moves the finger (and the pointer),
// a move while up moves the pointer only, an up lifts the finger (button 0 up). A key event is a press
// and a release of that key (down one frame, up the next).
#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"

namespace engine {

class ScriptedInput {
public:
    static constexpr int64_t kFingerId = 0x5C41D;  // the finger scripts press with

    // Events from a parsed script (positions as fractions of the window from the top-left).
    void Add(const std::vector<ScriptEvent>& events);
    void Add(const ScriptEvent& event);

    // Events added by code, positions in window pixels with the origin at the bottom-left.
    void Press(double seconds, glm::vec2 pixels);
    void Move(double seconds, glm::vec2 pixels);
    void Release(double seconds, glm::vec2 pixels);
    void PressKey(double seconds, Key key);

    // Appends the raw events due at `clock` to `out`, converting fractions with `windowSize`.
    void TakeDue(double clock, glm::ivec2 windowSize, std::vector<InputEvent>& out);

    size_t remaining() const { return pending_.size(); }
    bool pointerDown() const { return down_; }
    void Clear();

private:
    struct Entry {
        ScriptEvent event;
        bool pixels = false;  // event.point is in pixels (bottom-left) rather than fractions
    };
    void Insert(Entry entry);
    // Queues a pointer event given in pixels.
    void InsertPointer(double seconds, ScriptEvent::Kind kind, glm::vec2 pixels);

    std::deque<Entry> pending_;  // sorted by time, stable
    bool down_ = false;
};

}  // namespace engine
