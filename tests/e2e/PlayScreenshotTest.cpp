// Pictures of the game in play, drawn offscreen while the built-in player plays: a crowd pushing at a
// stage's target, and the reward box opening at the end of the course. Each picture is checked for what
// must be in it: the crowd's colours on the course, the box's golden fill below the HUD.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Animator.h"
#include "game/core/GameManager.h"
#include "game/crowd/BoxReward.h"
#include "support/GameHarness.h"
#include "support/PictureCheck.h"
#include "support/TempDir.h"

namespace {

using testing_support::Capture;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

// Pixels below the HUD's top bar whose strong colour falls in a hue range.
int CountBelowHud(const engine::ImageData& image, float hueFrom, float hueTo) {
    return testing_support::CountHue(image, hueFrom, hueTo);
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
    // The target block (cyan, about 190 degrees: the pale blue walls are too weak to count) is in view
    // behind them.
    EXPECT_GT(CountBelowHud(image, 175.0f, 200.0f), 1000) << "no target block in view";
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
