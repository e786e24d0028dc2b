// A window draws less while the game waits at the start gate or on a result panel and nobody touches
// anything; any input brings the full rate back in the same frame.
#include <gtest/gtest.h>

#include "engine/render/RenderService.h"
#include "game/ui/IdleDrawRate.h"
#include "game/ui/StartPanel.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;

TEST(IdleDrawRate, TheStartGateLeftAloneDrawsAtTheIdleRateAndInputLiftsIt) {
    GameHarness game;
    ASSERT_TRUE(game.loaded()) << game.error();
    auto* render = game.engine().GetService<engine::RenderService>();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->idleDrawRate(), 0.0) << "the intro's camera moves: every frame is drawn";
    ASSERT_TRUE(game.StepUntil([] { return game::StartPanel::Panel()->startbool; }, 8.0f));
    game.Step(game::IdleDrawRate::kQuietSeconds + 0.1f);
    EXPECT_EQ(render->idleDrawRate(), game::IdleDrawRate::kIdlePicturesPerSecond);
    game.MoveTo({0.4f, 0.6f});
    game.Frame();
    EXPECT_EQ(render->idleDrawRate(), 0.0) << "a pointer move brings the full rate back at once";
    game.Step(game::IdleDrawRate::kQuietSeconds + 0.1f);
    EXPECT_EQ(render->idleDrawRate(), game::IdleDrawRate::kIdlePicturesPerSecond);
    // Play starts: the crowd moves, every frame is drawn even when nobody touches anything.
    game.PressAt({0.5f, 0.75f});
    game.Step(0.5f);
    game.Release();
    game.Step(game::IdleDrawRate::kQuietSeconds + 1.0f);
    EXPECT_EQ(render->idleDrawRate(), 0.0);
}
