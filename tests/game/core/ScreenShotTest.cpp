// The capture tool on the real game scene, drawing offscreen: P pauses and saves, O resumes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "game/core/ScreenShot.h"
#include "support/GameHarness.h"

using namespace testing_support;

namespace {

// Drives the capture tool by key presses and reads the result from the time scale, the log and the
// data folder. In developer mode P sets the time scale to zero and saves an image, and O sets it
// back to one; without that mode neither key has an effect. A key press is queued first and takes
// effect in the frames run after it, so the checks follow a Frame or Frames call.
TEST(ScreenShot, TwoCapturesOfOneSizeLandInOneFolderUnderDifferentNames) {
    HarnessOptions options;
    options.render = true;
    options.dev = true;
    // This size is part of the expected folder name and of the file name prefix.
    options.width = 270;
    options.height = 480;
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(0.5f);

    const std::string folder = game::ScreenShot::FolderFor(270, 480);
    EXPECT_EQ(folder, game.dataDir() + "/Crowdburst_Screenshot/270x480");
    game.PressKey(engine::Key::P);
    game.Frame();
    EXPECT_EQ(game.engine().time().timeScale(), 0.0f) << "the game stops advancing";
    const double paused = game.time();
    game.Frames(3);
    // Exact equality holds because frames at time scale zero add nothing to the game time.
    EXPECT_EQ(game.time(), paused);
    // Pressed while paused: keys are still handled although the game time stands still.
    game.PressKey(engine::Key::P);
    game.Frames(2);

    // "***截图成功:<file>  |***存放路径<folder>  |***该尺寸数量<n>", the count growing by one.
    const std::regex line(
        "\\*\\*\\*截图成功:(270x480_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\."
        "png)"
        "  \\|\\*\\*\\*存放路径(.*)  \\|\\*\\*\\*该尺寸数量([0-9]+)");
    std::vector<std::string> files, counts;
    for (const std::string& l : game.log().lines()) {
        std::smatch m;
        // Other log lines are skipped; a capture line of the wrong form is skipped too and then
        // shows up as a missing file below.
        if (!std::regex_match(l, m, line)) continue;
        files.push_back(m[1]);
        EXPECT_EQ(m[2], folder);
        counts.push_back(m[3]);
    }
    // Stops the test here on a wrong count, since both entries are indexed next.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0], files[1]);
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "2"}));
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        onDisk.insert(entry.path().filename());
    // The folder holds exactly the two logged files, so no temporary or third file is left behind.
    EXPECT_EQ(onDisk, (std::set<std::string>{files[0], files[1]}));

    game.PressKey(engine::Key::O);
    game.Frames(2);
    EXPECT_EQ(game.engine().time().timeScale(), 1.0f);
    EXPECT_GT(game.time(), paused);
}

// A player's run (no --dev): P neither pauses the game nor writes anything into the data folder.
TEST(ScreenShot, WithoutDeveloperModePChangesNothing) {
    HarnessOptions options;
    options.render = true;
    options.width = 270;
    options.height = 480;
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(0.5f);
    const engine::Json before = game.Report();

    game.PressKey(engine::Key::P);
    game.Frames(3);
    EXPECT_EQ(game.engine().time().timeScale(), 1.0f);
    // Compared with the time reported before the key press: the game has kept running.
    EXPECT_GT(game.time(), before["time"].get<double>());
    EXPECT_FALSE(std::filesystem::exists(game.dataDir() + "/Crowdburst_Screenshot"));
    EXPECT_FALSE(game.log().Contains("截图成功"));
    game.PressKey(engine::Key::O);
    game.Frame();
    EXPECT_EQ(game.engine().time().timeScale(), 1.0f);
}

TEST(ScreenShot, GuidsHaveTheStandardFormAndDoNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = game::ScreenShot::NewGuid();
        EXPECT_EQ(guid.size(), 36u);
        // The fixed 4 is the version digit and 8, 9, a or b the variant, as in a random UUID; 32
        // hex digits and 4 hyphens make 36 characters.
        EXPECT_TRUE(std::regex_match(
            guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
        seen.insert(guid);
    }
    // The set drops duplicates, so 200 entries mean that no value came twice.
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
