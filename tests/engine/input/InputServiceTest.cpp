// The input service in a running engine: the Input façade, SDL events, scripts at a fixed frame time
// and the recorder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputService.h"
#include "engine/input/SdlInput.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One frame's view of the primary pointer, as game code reads it.
struct PointerFrame {
    // The engine's frame count read after the frame has run, so the first frame is 1.
    long frame;
    bool down, held, up;
    glm::vec2 position;
};

// Gives each test an engine with input installed for a 540 by 960 window. The engine must stay
// declared before the input reference, because the constructor's initialiser passes it to
// InstallInput.
class InputFixture : public ::testing::Test {
protected:
    InputFixture() : input(InstallInput(engine, {540, 960})) {}

    // Runs frames until `frames` have passed, noting each frame where button 0 changed.
    std::vector<PointerFrame> Run(int frames, float seconds = kFrame) {
        std::vector<PointerFrame> changes;
        for (int i = 0; i < frames; ++i) {
            engine.Frame(seconds);
            // A press or release shows for a single frame, so it has to be read after each Frame
            // call. Moves alone are not noted.
            if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0))
                changes.push_back({engine.time().frameCount(), Input::GetMouseButtonDown(0),
                                   Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                                   Input::mousePosition()});
        }
        return changes;
    }

    Engine engine;
    InputService& input;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    // A file that cannot be opened yields an empty string, not an error.
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test loads it.
    std::ofstream(path) << text;
}

// Takes window pixels as SDL counts them, with y running down from the top. The rest of the event
// is zeroed, so a test sets further fields, such as the source device, itself.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

}  // namespace

TEST_F(InputFixture, GameCodeReadsAPressThroughTheFacade) {
    // Input is queued here and becomes visible only once the next frame has run. The mouse press
    // is also reported as a touch.
    input.Press({100, 200});
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::screenSize(), glm::ivec2(540, 960));

    input.Release({100, 200});
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // One call makes a whole key tap: down in the next frame and up in the one after, with no
    // separate release.
    input.PressKey(Key::P);
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetKeyUp(Key::P));
    EXPECT_FALSE(Input::GetKeyDown(Key::P));
}

// Game code may query input when no service is installed; it gets false, zero touches and a zero
// position.
TEST(InputFacade, WithoutAServiceNothingIsPressed) {
    Engine engine;
    engine.Frame(kFrame);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0));
    EXPECT_FALSE(Input::GetKeyDown(Key::P));
}

TEST_F(InputFixture, SdlMouseReleasedOutsideTheWindowAndResize) {
    FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 160));
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 800));  // y from the bottom of a 960-pixel window

    // The captured mouse reports the release beyond the window's edges.
    FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, -30, 1200));
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Positions are not clamped to the window: 960 - 1200 gives -240.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(-30, -240));

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1080;
    resize.window.data2 = 1920;
    FeedSdlEvent(resize);
    // The new size holds as soon as the event is fed, before any frame runs. Later clicks are
    // flipped against it: 1920 - 160 = 1760.
    EXPECT_EQ(input.windowSize(), glm::ivec2(1080, 1920));
    FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 160));
    engine.Frame(kFrame);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 1760));
}

TEST_F(InputFixture, SdlFocusLossReleasesTheHeldButton) {
    FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    engine.Frame(kFrame);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No button-up event is ever fed, so the release seen in the next frame comes from the focus
    // loss alone. Without it the button would stay held.
    FeedSdlEvent(lost);
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputFixture, SdlFingersCountOnceAndKeyRepeatsAreSkipped) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    // SDL gives finger positions as fractions of the window, with y from the top. So x is 0.25 *
    // 540 = 135, and y is (1 - 0.75) * 960 = 240 from the bottom.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    FeedSdlEvent(finger);
    // SDL's mouse twin of the touch is not a second pointer.
    SDL_Event twin = MouseButton(SDL_MOUSEBUTTONDOWN, 135, 720);
    twin.button.which = SDL_TOUCH_MOUSEID;
    // A false result means the event was not taken as input.
    EXPECT_FALSE(FeedSdlEvent(twin));
    engine.Frame(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 42);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(135, 240));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_p;
    FeedSdlEvent(key);
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
    // A held key sends repeated key-down events. Dropping them keeps GetKeyDown true for the first
    // frame only, while GetKey stays true.
    key.key.repeat = 1;
    EXPECT_FALSE(FeedSdlEvent(key));
    engine.Frame(kFrame);
    EXPECT_FALSE(Input::GetKeyDown(Key::P));
    EXPECT_TRUE(Input::GetKey(Key::P));
}

TEST_F(InputFixture, ScriptReplaysAtItsTimesAtAFixedFrameTime) {
    testing_support::TempDir dir;
    const std::string path = dir.File("tap.txt");
    WriteFile(path,
              "# a press, a drag and a release, then a key\n"
              "1.0 down 0.25 0.75\n"
              "\n"
              "1.5 move 0.5 0.5   # halfway\n"
              "2.0 up 0.5 0.5\n"
              "2.5 KEY p\n");
    // An empty string means success; otherwise the string is the error message.
    ASSERT_EQ(input.LoadScript(path), "");

    long keyFrame = 0;
    std::vector<PointerFrame> changes;
    glm::vec2 at90{0.0f};
    for (int i = 0; i < 200; ++i) {
        auto c = Run(1);
        changes.insert(changes.end(), c.begin(), c.end());
        // Run does not report moves, so the drag is sampled directly at frame 90, which is 1.5 s
        // at 60 frames a second.
        if (engine.time().frameCount() == 90) at90 = Input::mousePosition();
        if (Input::GetKeyDown(Key::P)) keyFrame = engine.time().frameCount();
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].frame, 60);  // the first frame whose clock reaches 1.0 s
    EXPECT_TRUE(changes[0].down);
    // Script points are fractions of the window with y from the top, while the façade counts from
    // the bottom: 0.75 becomes 0.25 * 960 = 240.
    EXPECT_EQ(changes[0].position, glm::vec2(135, 240));
    EXPECT_EQ(at90, glm::vec2(270, 480));
    EXPECT_EQ(changes[1].frame, 120);
    EXPECT_TRUE(changes[1].up);
    // 2.5 s at 60 frames a second is frame 150, so the 200 frames run here leave room to spare.
    EXPECT_EQ(keyFrame, 150);
    EXPECT_EQ(input.script().remaining(), 0u);
}

TEST_F(InputFixture, ScriptedTapWithinOneFrameAndALongFrame) {
    // Press and release due in the same frame, and a 5-second hitch: the tap is still seen whole, and
    // the script clock counts a long frame as the engine does (at most a third of a second).
    input.script().Press(0.5, {10, 10});
    input.script().Release(0.5, {10, 10});
    // The script clock stands at about 0.33 s after this frame, short of the 0.5 s both events
    // wait for.
    auto changes = Run(1, 5.0f);
    ASSERT_TRUE(changes.empty());
    // The clock reaches about 0.67 s in the first of these frames, so both events are due. The
    // press shows there and the release is held back to the next frame; shown together, game code
    // could miss the held state.
    changes = Run(2, 5.0f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[0].down);
    EXPECT_TRUE(changes[1].up);
    EXPECT_EQ(changes[1].frame, changes[0].frame + 1);
}

TEST_F(InputFixture, ScriptTimesRunOnWhileTheGameIsPaused) {
    engine.time().SetTimeScale(0.0f);
    // At 60 frames a second 0.1 s is six frames, so ten are enough if the script clock ignores the
    // time scale. On scaled time it would stand still and the key would never come.
    input.script().PressKey(0.1, Key::O);
    bool seen = false;
    for (int i = 0; i < 10; ++i) {
        engine.Frame(kFrame);
        // The key counts as newly down for one frame only, so the result is remembered across the
        // loop.
        seen = seen || Input::GetKeyDown(Key::O);
    }
    EXPECT_TRUE(seen);
}

TEST_F(InputFixture, ABadScriptIsRefusedWithFileAndLine) {
    testing_support::TempDir dir;
    const std::string path = dir.File("bad.txt");
    WriteFile(path, "1.0 down 0.5 0.5\n# fine so far\n2.0 press 0.5 0.5\n");
    const std::string error = input.LoadScript(path);
    // The comment line counts too, which puts the bad line at 3. The good first line must not be
    // queued either, or half a script would play.
    EXPECT_EQ(error.rfind("input: " + path + ":3: expected", 0), 0u) << error;
    EXPECT_EQ(input.script().remaining(), 0u) << "nothing of a bad file is queued";

    const std::string missing = input.LoadScript(dir.File("none.txt"));
    EXPECT_NE(missing.find("cannot read the input script"), std::string::npos) << missing;
    EXPECT_NE(missing.find("none.txt"), std::string::npos) << missing;
}

TEST(InputRecording, ALiveSessionReplaysTheSame) {
    testing_support::TempDir dir;
    const std::string path = dir.File("session.txt");

    // A live session: mouse press, drag (several moves in one frame), release outside, a second finger
    // tap that is not primary while the mouse is up... then a finger tap and a key.
    std::vector<PointerFrame> live;
    {
        // The live engine has its own scope and is gone before the replay engine is made, so the
        // façade serves one engine at a time and both frame counts start afresh.
        Engine engine;
        InputService& input = InstallInput(engine, {540, 960});
        ASSERT_EQ(input.StartRecording(path), "");
        auto push = [&](InputEvent::Type type, glm::vec2 at, int64_t finger = -1) {
            InputEvent e;
            e.type = type;
            e.position = at;
            // Without a finger argument the event keeps its default finger, as a mouse event does.
            if (finger >= 0) e.finger = finger;
            input.Push(e);
        };
        // Events are pushed before the frame runs, so those pushed at f are available to frame f.
        for (int f = 1; f <= 120; ++f) {
            if (f == 10) push(InputEvent::Type::PointerDown, {100, 100});
            if (f == 20) {
                push(InputEvent::Type::PointerMove, {150, 120});
                push(InputEvent::Type::PointerMove, {200, 140});
            }
            if (f == 30) push(InputEvent::Type::PointerUp, {-20, 140});
            if (f == 50) {
                push(InputEvent::Type::FingerDown, {270, 480}, 5);
                push(InputEvent::Type::FingerUp, {270, 480}, 5);
            }
            if (f == 70) {
                InputEvent k;
                k.type = InputEvent::Type::KeyDown;
                k.key = Key::F5;
                input.Push(k);
            }
            engine.Frame(kFrame);
            if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || Input::GetKeyDown(Key::F5))
                live.push_back({engine.time().frameCount(), Input::GetMouseButtonDown(0),
                                Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                                Input::mousePosition()});
        }
        // Recording is stopped before the lines are counted and the file is read back.
        input.StopRecording();
        // The two moves in frame 20 make a single line, and the key makes one line with no
        // release.
        EXPECT_EQ(input.recorder().linesWritten(), 6);  // down, move, up, down, up, key
    }
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find(" key F5"), std::string::npos) << text;

    std::vector<PointerFrame> replayed;
    {
        Engine engine;
        InputService& input = InstallInput(engine, {540, 960});
        ASSERT_EQ(input.LoadScript(path), "") << text;
        for (int f = 1; f <= 120; ++f) {
            engine.Frame(kFrame);
            if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || Input::GetKeyDown(Key::F5))
                replayed.push_back({engine.time().frameCount(), Input::GetMouseButtonDown(0),
                                    Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                                    Input::mousePosition()});
        }
    }
    // The loop below indexes both lists by the same number, so unequal sizes must end the test
    // here.
    ASSERT_EQ(replayed.size(), live.size()) << text;
    for (size_t i = 0; i < live.size(); ++i) {
        SCOPED_TRACE(i);
        // Frames must match exactly: a recorded time that rounded past its frame's clock would
        // replay one frame late.
        EXPECT_EQ(replayed[i].frame, live[i].frame);
        EXPECT_EQ(replayed[i].down, live[i].down);
        EXPECT_EQ(replayed[i].up, live[i].up);
        // Positions pass through text as fractions of the window and are scaled back to pixels, so
        // a small rounding error is allowed.
        EXPECT_NEAR(replayed[i].position.x, live[i].position.x, 0.05f);
        EXPECT_NEAR(replayed[i].position.y, live[i].position.y, 0.05f);
    }
}

TEST(InputRecording, AnUnwritableFileIsAnError) {
    Engine engine;
    InputService& input = InstallInput(engine);
    // The folder does not exist and is not created, so opening the file fails. The message names
    // the path, and the recorder is left closed.
    const std::string error = input.StartRecording("/nonexistent-folder/x/rec.txt");
    EXPECT_NE(error.find("input: cannot write the recording '/nonexistent-folder/x/rec.txt'"),
              std::string::npos)
        << error;
    EXPECT_FALSE(input.recorder().isOpen());
}
