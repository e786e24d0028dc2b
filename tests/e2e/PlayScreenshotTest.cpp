// Pictures of the game in play, drawn offscreen while the built-in player plays: a crowd pushing at a
// stage's target, and the reward box opening at the end of the course. Each picture is checked for what
// must be in it: the crowd's colours on the course, the box's golden fill below the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Animator.h"
#include "engine/render/Png.h"
#include "game/core/GameManager.h"
#include "game/crowd/BoxReward.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

// Hue in degrees (0..360) and saturation as the spread of the channels (0..255).
struct Tint {
    float hue = 0;
    int spread = 0;
};

Tint TintOf(const std::uint8_t* p) {
    const int r = p[0], g = p[1], b = p[2];
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Tint t;
    t.spread = hi - lo;
    if (t.spread == 0) return t;
    const float d = static_cast<float>(t.spread);
    if (hi == r)
        t.hue = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
    else if (hi == g)
        t.hue = 60.0f * ((b - r) / d + 2.0f);
    else
        t.hue = 60.0f * ((r - g) / d + 4.0f);
    return t;
}

// Pixels below the HUD's top bar (the top 15% of the picture) whose strong colour falls in a hue range.
int CountBelowHud(const engine::ImageData& image, float hueFrom, float hueTo) {
    int n = 0;
    for (int y = image.height * 15 / 100; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Tint t = TintOf(image.At(x, y));
            if (t.spread > 140 && t.hue >= hueFrom && t.hue <= hueTo) ++n;
        }
    return n;
}

// The picture drawn at the end of the current frame, saved and read back; kept in CROWDBURST_SHOTS if set.
engine::ImageData Capture(GameHarness& game, const testing_support::TempDir& dir, const std::string& name) {
    const std::string path = dir.File(name);
    EXPECT_TRUE(game.runtime().SaveLastFrame(path));
    if (const char* keep = std::getenv("CROWDBURST_SHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return engine::LoadPng(path);
}

HarnessOptions DrawnAutoplay() {
    HarnessOptions options;
    options.render = true;
    options.autoplay = true;
    options.settings["level"] = 2;  // a level with two stages and an enemy group
    return options;
}

TEST(PlayScreenshot, ACrowdPushingAtTheTargetShowsItsColoursOnTheCourse) {
    GameHarness game(DrawnAutoplay());
    ASSERT_TRUE(game.loaded()) << game.error();
    auto* people = game::GameManager::Instance();
    ASSERT_NE(people, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return people->peopleTouched.size() >= 6; }, 40.0f))
        << "nobody reached the first target";
    game.Frame();

    testing_support::TempDir dir;
    const engine::ImageData image = Capture(game, dir, "crowd-at-target.png");
    ASSERT_EQ(image.width, 540);
    // Orange (about 30 degrees) and blue to purple (200 to 290) bodies stand on the pale course.
    const int crowd = CountBelowHud(image, 15.0f, 40.0f) + CountBelowHud(image, 200.0f, 290.0f);
    EXPECT_GT(crowd, 400) << "too few crowd-coloured pixels";
    // The target block (red) is in view behind them.
    EXPECT_GT(CountBelowHud(image, 340.0f, 360.0f) + CountBelowHud(image, 0.0f, 8.0f), 1000);
}

TEST(PlayScreenshot, TheRewardBoxOpensFilledWithGold) {
    GameHarness game(DrawnAutoplay());
    ASSERT_TRUE(game.loaded()) << game.error();
    auto opened = [&] {
        const auto* box = game.FindComponent<game::BoxReward>();
        const auto* lid = box ? box->gameObject().GetComponent<engine::Animator>() : nullptr;
        return lid && lid->enabled();
    };
    ASSERT_TRUE(game.StepUntil(opened, 120.0f)) << "the reward box never opened";
    game.Step(0.5f);  // the lid swings open

    testing_support::TempDir dir;
    const engine::ImageData image = Capture(game, dir, "reward-box-open.png");
    ASSERT_EQ(image.width, 540);
    // The box's fill is gold (about 45 degrees), a colour nothing else below the HUD has in this much.
    EXPECT_GT(CountBelowHud(image, 40.0f, 52.0f), 800) << "no golden box fill in view";
}

}  // namespace
