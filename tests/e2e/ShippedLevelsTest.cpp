// The shipped levels end to end: the built-in player (--autoplay) wins each of them headless and
// without drawing, the report carries the crowd's state and one line per level; a careless player
// who only taps loses each of them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/balls/PointManager.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/FailPanel.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

struct GameRun {
    int code = -1;
    std::string out;
};

GameRun RunGame(const std::string& args) {
    GameRun r;
    FILE* pipe = ::popen((std::string(CROWDBURST_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool Shown(const engine::Component* panel) {
    return panel && panel->gameObject().activeInHierarchy();
}

}  // namespace

TEST(ShippedLevels, TheBuiltInPlayerWinsEachLevelAndTheReportTellsHow) {
    testing_support::TempDir data;
    const GameRun r =
        RunGame("--headless --no-render --autoplay --levels 6 --report --seed 7 --data-dir " + data.path());
    ASSERT_EQ(r.code, 0) << r.out;
    const auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    for (const char* field : {"people", "allPeople", "peopleTouched", "needPeopleNumber", "balls",
                              "peopleFinal", "boxFill", "completed"})
        EXPECT_TRUE(report.contains(field)) << field;
    // Twice through the level list: the second round plays the same courses after a full run.
    EXPECT_EQ(report["completed"], 6);
    EXPECT_EQ(report["failed"], 0);
    ASSERT_TRUE(report["levels"].is_array());
    ASSERT_EQ(report["levels"].size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const auto& line = report["levels"][i];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["level"], i + 1);
        EXPECT_EQ(line["outcome"], "completed");
        EXPECT_GE(line["ballsUsed"].get<int>(), 1);
        EXPECT_GE(line["peopleReleased"].get<int>(), line["ballsUsed"].get<int>());
        // The most people on the course at once: some, and never more than were released.
        EXPECT_GE(line["peopleAtOnce"].get<int>(), 1);
        EXPECT_LE(line["peopleAtOnce"].get<int>(), line["peopleReleased"].get<int>());
        EXPECT_GE(line["registeredAtDoors"].get<int>(), 1);
        EXPECT_GT(line["boxFill"].get<double>(), 0.0);
    }
}

TEST(ShippedLevels, ACarelessPlayerWhoOnlyTapsLosesEachLevel) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        HarnessOptions options;
        options.settings = {{"level", level}};
        GameHarness game(options);
        ASSERT_TRUE(game.loaded()) << game.error();
        game.Step(3.8f);  // the intro
        // A tap (no held frame) every 0.8 s on the current stage's ground, beside the start icon.
        int frame = 0;
        const bool over = game.StepUntil(
            [&] {
                if (Shown(game::CompletedPanel::Panel()) || Shown(game::FailPanel::Panel())) return true;
                if (++frame % 48 != 0) return false;
                game::LevelItem* item = game::LevelManager::Instance()->_currentLevelItem.get();
                if (item && !item->GroundContainer.empty() && item->GroundContainer[0]) {
                    const engine::Bounds ground = item->GroundContainer[0]->bounds();
                    game.PressAtWorld({ground.center.x + 2.0f, 0, ground.max.z - 3.0f});
                    game.Frame();
                    game.Release();
                }
                return false;
            },
            90.0f);
        ASSERT_TRUE(over) << "no outcome after 90 s";
        EXPECT_TRUE(Shown(game::FailPanel::Panel()));
        EXPECT_FALSE(Shown(game::CompletedPanel::Panel()));
        EXPECT_EQ(game::PointManager::Instance()->NumberPoint(), 0);  // every ball was used
    }
}
