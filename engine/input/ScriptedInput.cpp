/*
 * Holds timed events and hands them out as raw input events once the clock reaches them. Additions
 * go through Insert, which keeps pending_ sorted by time, so TakeDue need only look at the front.
 * Each entry notes whether its point is in pixels or still a fraction of the window.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

namespace {

// Script times are sums of frame times; this much rounding still counts as "reached".
constexpr double kClockTolerance = 1e-5;

// Flips y: (0.25, 0.1) in a 400 x 1000 window becomes (100, 900).
glm::vec2 ToPixels(glm::vec2 fraction, glm::ivec2 window) {
    return {fraction.x * static_cast<float>(window.x), (1.0f - fraction.y) * static_cast<float>(window.y)};
}

}  // namespace

void ScriptedInput::Add(const std::vector<ScriptEvent>& events) {
    for (const ScriptEvent& e : events) Add(e);
}

void ScriptedInput::Add(const ScriptEvent& event) {
    // False marks the point as a fraction. It is converted when the event falls due, so the window
    // size of that moment counts.
    Insert({event, false});
}

void ScriptedInput::InsertPointer(double seconds, ScriptEvent::Kind kind, glm::vec2 pixels) {
    ScriptEvent e;
    e.time = seconds;
    e.kind = kind;
    e.point = pixels;
    Insert({e, true});
}

void ScriptedInput::Press(double seconds, glm::vec2 pixels) {
    InsertPointer(seconds, ScriptEvent::Kind::Down, pixels);
}
void ScriptedInput::Move(double seconds, glm::vec2 pixels) {
    InsertPointer(seconds, ScriptEvent::Kind::Move, pixels);
}
void ScriptedInput::Release(double seconds, glm::vec2 pixels) {
    InsertPointer(seconds, ScriptEvent::Kind::Up, pixels);
}

void ScriptedInput::PressKey(double seconds, Key key) {
    ScriptEvent e;
    e.time = seconds;
    e.kind = ScriptEvent::Kind::Key;
    e.key = key;
    Insert({e, true});
}

void ScriptedInput::Insert(Entry entry) {
    // After every entry of the same or an earlier time: ties keep the order of addition.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), entry.event.time,
                               [](double t, const Entry& e) { return t < e.event.time; });
    pending_.insert(at, std::move(entry));
}

void ScriptedInput::TakeDue(double clock, glm::ivec2 windowSize, std::vector<InputEvent>& out) {
    // An event at 1.0 is taken at a clock of 0.999995. After a long frame several entries may be
    // due, and all of them go out in this call, in time order.
    while (!pending_.empty() && pending_.front().event.time <= clock + kClockTolerance) {
        // Moved out before pop_front destroys the front entry, since s refers to it below.
        const Entry entry = std::move(pending_.front());
        pending_.pop_front();
        const ScriptEvent& s = entry.event;
        InputEvent e;
        e.finger = kFingerId;
        e.position = entry.pixels ? s.point : ToPixels(s.point, windowSize);
        switch (s.kind) {
            case ScriptEvent::Kind::Down:
                e.type = InputEvent::Type::FingerDown;
                // Follows events as they are delivered, not as they are added, so a Move is judged
                // by whether the finger is down when the Move falls due.
                down_ = true;
                break;
            case ScriptEvent::Kind::Move:
                e.type = down_ ? InputEvent::Type::FingerMove : InputEvent::Type::PointerMove;
                break;
            case ScriptEvent::Kind::Up:
                e.type = InputEvent::Type::FingerUp;
                down_ = false;
                break;
            case ScriptEvent::Kind::Key:
                e.type = InputEvent::Type::KeyDown;
                e.key = s.key;
                // A key entry yields two events: the press is added here, the release by the
                // shared push_back after the switch.
                out.push_back(e);
                e.type = InputEvent::Type::KeyUp;
                break;
        }
        out.push_back(e);
    }
}

void ScriptedInput::Clear() {
    pending_.clear();
    // Forgets the held finger without sending a release; a Move added afterwards moves only the
    // pointer.
    down_ = false;
}

}  // namespace engine
