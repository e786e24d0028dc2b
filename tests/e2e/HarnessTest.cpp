// The scenario harness itself, on a small scene of its own: time, the finger, the camera, paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

// Records where the primary pointer went down and up.
class PointerProbe : public engine::Component {
public:
    // Both start at (-1, -1), a point off the screen, so a press or release that never arrived
    // fails the comparisons with a real position.
    glm::vec2 down{-1}, up{-1};
    int frames = 0;
    void Update() override {
        ++frames;
        // The position is read in the same frame that reports the edge. A later press overwrites
        // the earlier one, so the probe holds just the latest pair.
        if (engine::Input::GetMouseButtonDown(0)) down = engine::Input::mousePosition();
        if (engine::Input::GetMouseButtonUp(0)) up = engine::Input::mousePosition();
    }
};

// Each test gets a fresh fixture with its own scene folder. The harness is built inside the test
// body, so a test can first change the options or overwrite the scene, and the harness is gone
// before the folder's owner.
class HarnessTest : public ::testing::Test {
protected:
    HarnessTest() {
        std::filesystem::create_directories(assets.File("scenes"));
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a harness reads the file.
        std::ofstream(assets.File("scenes/game.json")) << R"({ "name": "game", "objects": [
            { "name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [45, 0, 0],
              "components": [ { "type": "Camera" } ] },
            { "name": "World", "children": [ { "name": "Hidden", "active": false, "children": [ { "name": "Deep" } ] } ] },
            { "name": "Canvas", "rect": true, "components": [ { "type": "Canvas" } ], "children": [
                { "name": "Go", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [300, 200],
                  "anchoredPosition": [-40, 40], "components": [ { "type": "Image" }, { "type": "Button" } ] } ] }
        ] })";
        options.assets = assets.path();
    }
    testing_support::TempDir assets;
    HarnessOptions options;
};

TEST_F(HarnessTest, StepsTimeAndFindsObjectsByPath) {
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    auto* probe = game.Find("World")->AddComponent<PointerProbe>();
    game.Step(1.0f);
    // One second is stepped as 60 frames of 1/60 s, and the component added after loading is
    // updated in each of them.
    EXPECT_EQ(probe->frames, 60);
    EXPECT_NEAR(game.time(), 1.0, 1e-4);
    EXPECT_NE(game.Find("World/Hidden/Deep"), nullptr);  // inactive objects are found too
    EXPECT_EQ(game.Find("World/Nope"), nullptr);
    EXPECT_EQ(game.Find("Nope"), nullptr);
    EXPECT_NE(game.Get<engine::Camera>("Main Camera"), nullptr);
    EXPECT_EQ(game.FindComponent<engine::Camera>(), game.Get<engine::Camera>("Main Camera"));

    int frames = 0;
    // The condition is asked once per frame, so it turns true on the fifth and the wait ends
    // there, well short of its limit of one second.
    EXPECT_TRUE(game.StepUntil([&] { return ++frames == 5; }, 1.0f));
    EXPECT_FALSE(game.StepUntil([] { return false; }, 0.5f));
    // 1 s, then 5 frames (0.0833 s), then the full 0.5 s of the wait that fails: 1.5833 s. The
    // tolerance is far below one frame (0.0167 s), so a single extra or lost frame shows.
    EXPECT_NEAR(game.time(), 1.0 + 5.0 / 60 + 0.5, 1e-3);
}

TEST_F(HarnessTest, TheFingerLandsWhereItIsAimed) {
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    auto* probe = game.Find("World")->AddComponent<PointerProbe>();
    // Fractions from the top-left; pixels from the bottom-left of the 540x960 screen.
    game.Tap({0.25f, 0.75f});
    // x is 0.25 * 540 = 135. y is flipped: (1 - 0.75) * 960 = 240.
    EXPECT_EQ(probe->down, glm::vec2(135, 240));
    EXPECT_EQ(probe->up, glm::vec2(135, 240));

    // A world point goes through the main camera and back.
    const glm::vec3 point(1, 0, 5);
    auto fraction = game.WorldToFraction(point);
    ASSERT_TRUE(fraction.has_value());
    game.PressAtWorld(point);
    // The press is only seen by components once a frame runs. It replaces the position left in the
    // probe by the tap above.
    game.Frame();
    const glm::vec3 seen = engine::Camera::main()->WorldToScreenPoint(point);
    EXPECT_NEAR(probe->down.x, seen.x, 0.5f);
    EXPECT_NEAR(probe->down.y, seen.y, 0.5f);
}

TEST_F(HarnessTest, TapsReachAUiButtonByItsPath) {
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    int clicks = 0;
    game.Get<engine::Button>("Canvas/Go")->onClick.AddListener([&clicks] { ++clicks; });
    game.Frame();
    // The button sits in the bottom-right corner of the canvas.
    const auto centre = game.UiFraction("Canvas/Go");
    ASSERT_TRUE(centre.has_value());
    // By the canvas numbers below, the centre is at x = (1080 - 190) / 1080 = 0.82 and y = (1920 -
    // 140) / 1920 = 0.93 from the top, so both limits leave some room.
    EXPECT_GT(centre->x, 0.6f);
    EXPECT_GT(centre->y, 0.8f);
    EXPECT_TRUE(game.TapUi("Canvas/Go"));
    EXPECT_EQ(clicks, 1);
    // A tap in the upper left misses the button, which shows that the count follows the position
    // and not just any tap.
    game.Tap({0.2f, 0.2f});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(game.UiFraction("World").has_value());  // not a UI element

    // The same button by canvas point: 1080 x 1920 units, centre origin; the button's centre is 40 + 150
    // units from the right edge and 40 + 100 up from the bottom.
    game.PressAtCanvas({540 - 190, -960 + 140});
    // A frame runs between press and release so that the button meets them as two separate events;
    // the click is counted after the second frame.
    game.Frame();
    game.Release();
    game.Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(HarnessTest, SettingsArePresetAndWrittenToAFreshDataFolder) {
    // The settings have to be in the options before the harness is constructed from them.
    options.settings = {{"level", 7}};
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    // rfind with start 0 can match only at the beginning, so this is a test for a prefix.
    EXPECT_EQ(game.dataDir().rfind(std::filesystem::temp_directory_path().string(), 0), 0u);
    EXPECT_EQ(game.engine().settings().GetInt("level"), 7);
    game.Frame();
    std::ifstream file(game.dataDir() + "/settings.json");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"level\""), std::string::npos) << text;
}

TEST_F(HarnessTest, ASceneWithContentErrorsIsNotLoaded) {
    // Opening the stream truncates the fixture's scene, and this happens before the harness loads
    // it.
    std::ofstream(assets.File("scenes/game.json"))
        << R"({ "objects": [ { "components": [ { "type": "Nope" } ] } ] })";
    GameHarness game(options);
    EXPECT_FALSE(game.loaded());
    // The error starts with the file and the JSON path of the bad value. Only this prefix is
    // compared, so the wording after it may change.
    EXPECT_EQ(game.error().rfind("content: assets/scenes/game.json:/objects/0/components/0/type", 0), 0u)
        << game.error();
}

}  // namespace
