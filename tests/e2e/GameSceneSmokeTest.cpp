// The real game scene, headless: it loads and runs without a single engine or content error.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/GameHarness.h"

namespace {

// The tests run the shipped scenes inside the test process through GameHarness, step the frames
// and then pass every log line through IsEngineProblem, which goes by how a line begins. One test
// starts in the game scene, the other in the boot scene and waits for the change. Both are skipped
// when the assets hold no game scene.
bool IsEngineProblem(const std::string& line) {
    for (const char* prefix : {"content: ", "core: ", "runtime: "})
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(GameScene, LoadsAndRunsFiveSecondsWithoutErrors) {
    if (!std::filesystem::exists(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json"))
        GTEST_SKIP() << "no game scene in the assets yet";
    testing_support::GameHarness game;
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Frames(300);
    for (const auto& line : game.log().lines()) EXPECT_FALSE(IsEngineProblem(line)) << line;
    // Build index 1 is the game scene and 0 the boot scene.
    EXPECT_EQ(game.scene().buildIndex(), 1);
    const engine::Json report = game.Report();
    EXPECT_EQ(report.value("frames", 0), 300);
    EXPECT_EQ(report.value("level", 0), 1);  // a fresh data folder starts at the first level
}

TEST(GameScene, TheBootSceneHandsOverToTheGameScene) {
    if (!std::filesystem::exists(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json"))
        GTEST_SKIP() << "no game scene in the assets yet";
    testing_support::HarnessOptions options;
    options.scene = 0;
    testing_support::GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    // Stops as soon as the scene changes, and fails if the limit of 3.0 is reached first.
    EXPECT_TRUE(game.StepUntil([&] { return game.scene().buildIndex() == 1; }, 3.0f));
    for (const auto& line : game.log().lines()) EXPECT_FALSE(IsEngineProblem(line)) << line;
}

}  // namespace
