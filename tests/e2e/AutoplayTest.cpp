// The built-in player wins every shipped level, headless, through the program's own command line.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/TempDir.h"

namespace {

// The level templates the game scene's LevelManager plays, in order.
int ShippedLevelCount() {
    std::ifstream in(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json");
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    int count = 0;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (!node.is_object()) return;
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (c.is_object() && c.value("type", "") == "LevelManager")
                count = static_cast<int>(c.value("levelPrefabContainer", nlohmann::json::array()).size());
        for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
    };
    if (scene.is_object())
        for (const auto& root : scene.value("objects", nlohmann::json::array())) walk(root);
    return count;
}

// The built-in player from a fresh data folder wins a stretch of the level list, for a few seeds; the
// last stretch runs off the end of the list into its first levels again, which replays templates after
// earlier levels' play (pools warm, registries used), where state left over would show. The whole list
// for fifty seeds is tools/levels/prove_levels.py.
struct Stretch {
    int seed;
    int first;  // level counter to start at
    int count;
    int peopleAtOnce = 1;  // the least crowd on the course at once, in every level of the stretch
    double boxShare = 0;   // the least share of that crowd that runs into the reward box before the end
};

class AutoplayStretch : public ::testing::TestWithParam<Stretch> {};

TEST_P(AutoplayStretch, TheBuiltInPlayerWinsEveryLevelOfTheStretch) {
    const int listed = ShippedLevelCount();
    if (listed == 0) GTEST_SKIP() << "no levels in the game scene yet";
    const Stretch stretch = GetParam();
    testing_support::TempDir dir;
    const std::string command = std::string(CROWDBURST_BINARY) + " --no-render --autoplay --seed " +
                                std::to_string(stretch.seed) + " --level " + std::to_string(stretch.first) +
                                " --levels " + std::to_string(stretch.count) + " --report --data-dir " +
                                dir.File("data") + " >" + dir.File("report.json") + " 2>" +
                                dir.File("log.txt");
    const int status = std::system(command.c_str());
    std::ifstream log(dir.File("log.txt"));
    const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << logText.substr(logText.size() > 2000 ? logText.size() - 2000 : 0);

    std::ifstream in(dir.File("report.json"));
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report.value("levelsPlayed", -1), stretch.count);
    EXPECT_EQ(report.value("completed", -1), stretch.count) << report["levels"].dump();
    EXPECT_EQ(report.value("failed", -1), 0);
    // The counter moved on once per win left: the run ends on the last level's result panel.
    EXPECT_EQ(report.value("level", -1), stretch.first + stretch.count - 1);
    for (const auto& line : report["levels"]) {
        const int atOnce = line.value("peopleAtOnce", 0);
        EXPECT_GE(atOnce, stretch.peopleAtOnce) << line.dump();
        EXPECT_GE(line.value("boxFill", 0.0), 10.0) << "the box fills: " << line.dump();
        EXPECT_GE(line.value("boxArrived", -1), stretch.boxShare * atOnce) << line.dump();
    }
}

// Stretches of about five levels keep each run short; every level's box fills (the levels count the
// box's expected people before the crowd reaches the dye doors, so it expects nobody). The big-crowd
// levels (15 and 19) are each a stretch of their own, where a good player fields 800 people at once and
// at least half of them run into the box while it opens. Level 6 alone on seed 3 is where balls pressed
// in front of a pusher block, whose people wait at its barrier and never push, used to leave the level
// with no moves and no end. Seed 10 from the first level through level 14 is where a pile at rest (its
// people touching since before their neighbours counted, so no contact of theirs began again) once
// left a target two short for good, with no moves and no end.
INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayStretch,
                         ::testing::Values(Stretch{5, 1, 7}, Stretch{6, 8, 7}, Stretch{5, 15, 1, 800, 0.5},
                                           Stretch{3, 16, 3}, Stretch{6, 19, 1, 800, 0.5}, Stretch{6, 20, 3},
                                           Stretch{3, 6, 1}, Stretch{10, 1, 14}),
                         [](const ::testing::TestParamInfo<Stretch>& info) {
                             return "seed" + std::to_string(info.param.seed) + "_from" +
                                    std::to_string(info.param.first);
                         });

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    if (ShippedLevelCount() == 0) GTEST_SKIP() << "no levels in the game scene yet";
    testing_support::TempDir dir;
    std::string reports[2];
    for (int run = 0; run < 2; ++run) {
        const std::string file = dir.File("report" + std::to_string(run) + ".json");
        const std::string command = std::string(CROWDBURST_BINARY) +
                                    " --no-render --autoplay --seed 7 --frames 2400 --report --data-dir " +
                                    dir.File("data" + std::to_string(run)) + " >" + file + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(file);
        reports[run] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    EXPECT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[0], reports[1]);
}

// Frames of a whole second (the engine counts each as a third of a second, physics steps capped) still
// play: nothing breaks, the game goes on from level to level.
TEST(Autoplay, SecondLongFramesStillPlay) {
    if (ShippedLevelCount() == 0) GTEST_SKIP() << "no levels in the game scene yet";
    testing_support::TempDir dir;
    const std::string command = std::string(CROWDBURST_BINARY) +
                                " --no-render --autoplay --frame-time 1 --frames 400 --report --data-dir " +
                                dir.File("data") + " --log " + dir.File("log.txt") + " >" +
                                dir.File("report.json") + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir.File("report.json"));
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report.value("frames", 0), 400);
    EXPECT_GE(report.value("levelsPlayed", 0), 1);
    std::ifstream log(dir.File("log.txt"));
    for (std::string line; std::getline(log, line);)
        for (const char* prefix :
             {"content:", "core:", "runtime:", "physics:", "render:", "tween:", "input:"})
            EXPECT_NE(line.rfind(prefix, 0), 0u) << line;
}

}  // namespace
