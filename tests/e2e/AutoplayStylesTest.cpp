// The two players of the win-rate curve, through the program's command line, read back from the input
// they leave in a recording: the naive player holds 1.2 s at the lane's middle every 2.5 s; the careless
// player taps briefly all over the play surface, the same taps for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// The player's press and release each reach the game a frame after it decides, and its clock runs in
// whole frames: times match to within a couple of frames.
constexpr double kSlack = 2.5 / 60.0;

struct Press {
    double down = 0;
    double up = 0;
    float x = 0;  // window fractions from the top-left
    float y = 0;
};

// The presses of a headless run of the shipped game from a fresh data folder with `--autoplay=STYLE`,
// `seconds` long.
std::vector<Press> PressesOf(const std::string& style, int seed, int seconds) {
    const testing_support::TempDir dir;
    const std::string recording = dir.File("input.txt");
    const auto result = testing_support::RunCrowdburst(
        "--no-render --autoplay=" + style + " --seed " + std::to_string(seed) + " --frames " +
            std::to_string(seconds * 60) + " --record " + recording + " --data-dir " + dir.File("data"),
        dir);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<Press> presses;
    std::istringstream lines(testing_support::ReadFile(recording));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        double at = 0;
        std::string kind;
        float x = 0, y = 0;
        if (!(words >> at >> kind >> x >> y)) continue;  // the header
        if (kind == "down") presses.push_back({at, -1, x, y});
        if (kind == "up" && !presses.empty()) presses.back().up = at;
    }
    // A press still held when the run stops has no length yet.
    if (!presses.empty() && presses.back().up < 0) presses.pop_back();
    return presses;
}

TEST(AutoplayStyles, TheNaivePlayerHoldsOnePointFor1point2SecondsEvery2point5Seconds) {
    const std::vector<Press> presses = PressesOf("naive", 1, 45);
    ASSERT_GE(presses.size(), 5u);
    int onTheBeat = 0;
    for (size_t i = 0; i < presses.size(); ++i) {
        const Press& p = presses[i];
        SCOPED_TRACE("press at " + std::to_string(p.down));
        EXPECT_NEAR(p.up - p.down, 1.2, kSlack);
        // The lane runs down the middle of the screen.
        EXPECT_NEAR(p.x, 0.5f, 0.01f);
        if (i == 0) continue;
        // 2.5 s after the last press, or later when the view moved on to the next stage in between.
        const double gap = p.down - presses[i - 1].down;
        EXPECT_GE(gap, 2.5 - kSlack);
        if (std::abs(gap - 2.5) < kSlack) ++onTheBeat;
    }
    EXPECT_GE(onTheBeat, 2);
}

TEST(AutoplayStyles, TheCarelessPlayerTapsBrieflyAllOverThePlaySurface) {
    const std::vector<Press> presses = PressesOf("careless", 1, 60);
    ASSERT_GE(presses.size(), 8u);
    float left = 1, right = 0, top = 1, bottom = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE("press at " + std::to_string(p.down));
        EXPECT_GT(p.up, p.down);
        EXPECT_LE(p.up - p.down, 0.1);
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // Across most of the lane's width and over a good stretch of its length.
    EXPECT_GT(right - left, 0.4f);
    EXPECT_GT(bottom - top, 0.15f);
}

TEST(AutoplayStyles, TheCarelessPlayersTapsFollowTheSeed) {
    auto where = [](const std::vector<Press>& presses) {
        std::ostringstream out;
        for (const Press& p : presses) out << p.down << ' ' << p.up << ' ' << p.x << ' ' << p.y << '\n';
        return out.str();
    };
    const std::string seed3 = where(PressesOf("careless", 3, 20));
    EXPECT_FALSE(seed3.empty());
    EXPECT_EQ(where(PressesOf("careless", 3, 20)), seed3);
    EXPECT_NE(where(PressesOf("careless", 4, 20)), seed3);
}

}  // namespace
