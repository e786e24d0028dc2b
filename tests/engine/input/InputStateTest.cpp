// The frame state built from raw events: quick taps, releases outside the window, several fingers,
// keys and focus loss.
#include <gtest/gtest.h>

#include "engine/input/InputState.h"

using namespace engine;

namespace {

// Fields not named here keep InputEvent's defaults. The button defaults to 0 because that is the
// one Read() samples.
InputEvent Pointer(InputEvent::Type type, glm::vec2 at, int button = 0) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.position = at;
    return e;
}

// No button is set: when a finger drives button 0, InputState derives that from the finger events
// themselves.
InputEvent Finger(InputEvent::Type type, int64_t id, glm::vec2 at) {
    InputEvent e;
    e.type = type;
    e.finger = id;
    e.position = at;
    return e;
}

InputEvent KeyEvent(InputEvent::Type type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

// What button 0 did in one frame.
struct Button0 {
    bool down, held, up;
    bool operator==(const Button0&) const = default;
};
// This only samples the state and never advances it, so each call describes the frame opened by
// the latest BeginFrame.
Button0 Read(const InputState& s) {
    return {s.ButtonDown(0), s.ButtonHeld(0), s.ButtonUp(0)};
}

}  // namespace

TEST(InputState, MousePressHoldAndRelease) {
    InputState s;
    s.Push(Pointer(InputEvent::Type::PointerDown, {10, 20}));
    s.BeginFrame();
    // The press frame reports down and held together, so code that polls only ButtonHeld does not
    // miss the first frame.
    EXPECT_EQ(Read(s), (Button0{true, true, false}));
    EXPECT_EQ(s.pointerPosition(), glm::vec2(10, 20));

    s.Push(Pointer(InputEvent::Type::PointerMove, {30, 40}));
    s.BeginFrame();
    EXPECT_EQ(Read(s), (Button0{false, true, false}));
    EXPECT_EQ(s.pointerPosition(), glm::vec2(30, 40));

    s.Push(Pointer(InputEvent::Type::PointerUp, {35, 45}));
    s.BeginFrame();
    EXPECT_EQ(Read(s), (Button0{false, false, true}));
    // A frame with no new events still matters: it clears the up edge, which lasts for one frame.
    s.BeginFrame();
    EXPECT_EQ(Read(s), (Button0{false, false, false}));
}

// Applying both events at once would leave the button up with nothing to see. BeginFrame therefore
// takes the press, leaves the release queued, and plays it in the next frame.
TEST(InputState, TapWithinOneFrameGivesADownFrameThenAnUpFrame) {
    // Mouse and finger alike: the press and the release arriving before the same frame are both seen.
    for (bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        InputState s;
        if (finger) {
            s.Push(Finger(InputEvent::Type::FingerDown, 7, {5, 5}));
            s.Push(Finger(InputEvent::Type::FingerUp, 7, {6, 6}));
        } else {
            s.Push(Pointer(InputEvent::Type::PointerDown, {5, 5}));
            s.Push(Pointer(InputEvent::Type::PointerUp, {6, 6}));
        }
        s.BeginFrame();
        EXPECT_EQ(Read(s), (Button0{true, true, false}));
        // The position is held back with the release: it stays at the press point (5,5) and
        // becomes (6,6) only in the up frame.
        EXPECT_EQ(s.pointerPosition(), glm::vec2(5, 5));
        if (finger) {
            EXPECT_EQ(s.touch(0).phase, TouchPhase::Began);
        }
        s.BeginFrame();
        EXPECT_EQ(Read(s), (Button0{false, false, true}));
        EXPECT_EQ(s.pointerPosition(), glm::vec2(6, 6));
        if (finger) {
            // An ended touch stays listed for the frame that reports its end, so touch(0) is still
            // valid here. The next BeginFrame drops it.
            EXPECT_EQ(s.touch(0).phase, TouchPhase::Ended);
        }
        s.BeginFrame();
        EXPECT_EQ(Read(s), (Button0{false, false, false}));
        EXPECT_EQ(s.touchCount(), 0);
        // The delayed release has left the queue as well, so nothing can leak into later frames.
        EXPECT_EQ(s.pendingEvents(), 0u);
    }
}

// The queue holds down, up, down, up. Each event would undo the one before it, so each gets its
// own frame, and the fifth frame shows that nothing is replayed.
TEST(InputState, TwoTapsInOneFrameArePlayedOverFourFramesInOrder) {
    InputState s;
    for (int i = 0; i < 2; ++i) {
        s.Push(Pointer(InputEvent::Type::PointerDown, {float(i), 0}));
        s.Push(Pointer(InputEvent::Type::PointerUp, {float(i), 0}));
    }
    std::vector<Button0> frames;
    for (int f = 0; f < 5; ++f) {
        s.BeginFrame();
        frames.push_back(Read(s));
    }
    EXPECT_EQ(frames, (std::vector<Button0>{{true, true, false},
                                            {false, false, true},
                                            {true, true, false},
                                            {false, false, true},
                                            {false, false, false}}));
}

TEST(InputState, ReleaseOutsideTheWindowStillReleases) {
    InputState s;
    s.Push(Pointer(InputEvent::Type::PointerDown, {100, 100}));
    s.BeginFrame();
    s.Push(Pointer(InputEvent::Type::PointerMove, {-40, 3000}));
    // This release follows a press from an earlier frame, so it need not wait: the move and the
    // release are both applied by the next BeginFrame. The position is not clamped, so the
    // negative x and the large y come through as sent.
    s.Push(Pointer(InputEvent::Type::PointerUp, {-40, 3000}));
    s.BeginFrame();
    EXPECT_EQ(Read(s), (Button0{false, false, true}));
    EXPECT_EQ(s.pointerPosition(), glm::vec2(-40, 3000));
}

TEST(InputState, TouchPhasesAndDeltas) {
    InputState s;
    s.Push(Finger(InputEvent::Type::FingerDown, 1, {10, 10}));
    s.BeginFrame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(s.touch(0).fingerId, 1);

    // A finger that sends no event remains a touch; only its phase changes, from Began to
    // Stationary.
    s.BeginFrame();
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Stationary);

    s.Push(Finger(InputEvent::Type::FingerMove, 1, {14, 10}));
    // Moves of one finger within a frame are merged. The delta runs from the last frame's position
    // (10,10) to the final one (15,12), giving (5,2), not the (1,2) of the last event alone.
    s.Push(Finger(InputEvent::Type::FingerMove, 1, {15, 12}));
    s.BeginFrame();
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(s.touch(0).deltaPosition, glm::vec2(5, 2));
    EXPECT_EQ(s.pointerPosition(), glm::vec2(15, 12));

    // The delta belongs to one frame, so it must return to zero when no move arrives, or a drag
    // would drift on.
    s.BeginFrame();
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(s.touch(0).deltaPosition, glm::vec2(0, 0));

    s.Push(Finger(InputEvent::Type::FingerUp, 1, {15, 12}));
    s.BeginFrame();
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Ended);
    s.BeginFrame();
    EXPECT_EQ(s.touchCount(), 0);
    EXPECT_EQ(s.touch(0).fingerId, 0);  // out of range: a default touch
}

TEST(InputState, FirstFingerIsThePrimaryPointerAndOthersAreOnlyTouches) {
    InputState s;
    s.Push(Finger(InputEvent::Type::FingerDown, 1, {10, 10}));
    // Two presses by different fingers do not conflict, so both are applied in the same frame. The
    // first one pushed becomes the primary.
    s.Push(Finger(InputEvent::Type::FingerDown, 2, {50, 50}));
    s.BeginFrame();
    EXPECT_EQ(s.touchCount(), 2);
    EXPECT_EQ(Read(s), (Button0{true, true, false}));
    EXPECT_EQ(s.pointerPosition(), glm::vec2(10, 10));

    // The second finger moves: the pointer does not follow it.
    s.Push(Finger(InputEvent::Type::FingerMove, 2, {60, 60}));
    s.BeginFrame();
    EXPECT_EQ(s.pointerPosition(), glm::vec2(10, 10));

    // The primary finger lifts: button 0 goes up although a finger is still down.
    s.Push(Finger(InputEvent::Type::FingerUp, 1, {11, 11}));
    s.BeginFrame();
    EXPECT_EQ(Read(s), (Button0{false, false, true}));
    // Finger 1 was still listed as ended in the frame before. Once it is dropped, finger 2 takes
    // index 0, so an index does not identify a finger across frames; fingerId does.
    s.BeginFrame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.touch(0).fingerId, 2);

    // A finger going down while another is down does not press button 0.
    s.Push(Finger(InputEvent::Type::FingerDown, 3, {70, 70}));
    s.BeginFrame();
    EXPECT_EQ(s.touchCount(), 2);
    EXPECT_EQ(Read(s), (Button0{false, false, false}));

    // Once every finger is up, the next one is primary again.
    s.Push(Finger(InputEvent::Type::FingerUp, 2, {60, 60}));
    s.Push(Finger(InputEvent::Type::FingerUp, 3, {70, 70}));
    // Order matters here: both releases come before this press, so no finger is down when finger 4
    // lands and it becomes primary. Button 0 has been up since finger 1 lifted, so all three
    // events fit in one frame.
    s.Push(Finger(InputEvent::Type::FingerDown, 4, {80, 80}));
    s.BeginFrame();
    EXPECT_EQ(Read(s), (Button0{true, true, false}));
    EXPECT_EQ(s.pointerPosition(), glm::vec2(80, 80));
}

TEST(InputState, KeyPressAndRelease) {
    InputState s;
    s.Push(KeyEvent(InputEvent::Type::KeyDown, Key::P));
    s.Push(KeyEvent(InputEvent::Type::KeyDown, Key::P));  // a repeat changes nothing
    // This release must wait for the frame after the press, and it holds back the O press behind
    // it, although that is another key. Frame one shows P down, frame two P up and O down, frame
    // three O held.
    s.Push(KeyEvent(InputEvent::Type::KeyUp, Key::P));
    s.Push(KeyEvent(InputEvent::Type::KeyDown, Key::O));
    s.BeginFrame();
    EXPECT_TRUE(s.KeyDown(Key::P));
    EXPECT_TRUE(s.KeyHeld(Key::P));
    EXPECT_FALSE(s.KeyDown(Key::O)) << "events after one that waits wait too, in order";
    s.BeginFrame();
    EXPECT_FALSE(s.KeyDown(Key::P));
    EXPECT_TRUE(s.KeyUp(Key::P));
    EXPECT_TRUE(s.KeyDown(Key::O));
    s.BeginFrame();
    EXPECT_FALSE(s.KeyUp(Key::P));
    EXPECT_TRUE(s.KeyHeld(Key::O));
    // None and Count are not real keys; asking about them answers false.
    EXPECT_FALSE(s.KeyDown(Key::None));
    EXPECT_FALSE(s.KeyDown(Key::Count));
}

TEST(InputState, FocusLossReleasesButtonsKeysAndCancelsFingers) {
    InputState s;
    s.Push(Pointer(InputEvent::Type::PointerDown, {1, 1}, 1));
    s.Push(KeyEvent(InputEvent::Type::KeyDown, Key::Space));
    s.Push(Finger(InputEvent::Type::FingerDown, 9, {5, 5}));
    s.BeginFrame();
    // No mouse press was sent for button 0; it is held because finger 9 is the primary pointer.
    ASSERT_TRUE(s.ButtonHeld(0));
    ASSERT_TRUE(s.ButtonHeld(1));

    InputEvent lost;
    // The type alone is enough: one such event releases every held button and key and cancels the
    // touches.
    lost.type = InputEvent::Type::ReleaseAll;
    s.Push(lost);
    s.BeginFrame();
    EXPECT_TRUE(s.ButtonUp(0));
    EXPECT_TRUE(s.ButtonUp(1));
    EXPECT_TRUE(s.KeyUp(Key::Space));
    ASSERT_EQ(s.touchCount(), 1);
    // Canceled is distinct from Ended, so game code can tell an interrupted touch from a real
    // lift. Like an ended touch, it stays listed for one frame.
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Canceled);
    s.BeginFrame();
    EXPECT_EQ(s.touchCount(), 0);
    EXPECT_FALSE(s.ButtonHeld(0) || s.ButtonHeld(1) || s.KeyHeld(Key::Space));
}

TEST(InputState, OddEventsAreIgnored) {
    InputState s;
    s.Push(Pointer(InputEvent::Type::PointerUp, {1, 1}));       // never pressed
    s.Push(Pointer(InputEvent::Type::PointerDown, {1, 1}, 7));  // no such button
    s.Push(Finger(InputEvent::Type::FingerMove, 3, {1, 1}));    // unknown finger
    s.Push(Finger(InputEvent::Type::FingerUp, 3, {1, 1}));      // unknown finger
    s.Push(KeyEvent(InputEvent::Type::KeyUp, Key::A));          // not held
    s.BeginFrame();
    EXPECT_EQ(Read(s), (Button0{false, false, false}));
    EXPECT_EQ(s.touchCount(), 0);
    EXPECT_FALSE(s.KeyUp(Key::A));
    // Ignored events must still leave the queue, otherwise one of them would block everything
    // pushed after it.
    EXPECT_EQ(s.pendingEvents(), 0u);
    EXPECT_FALSE(s.ButtonDown(-1));
}
