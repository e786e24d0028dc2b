// The HUD on the real canvas with the game's managers: upgrades, the start gate, the labels, the
// settings and haptics buttons and the hand-over to the result panels.
#include <gtest/gtest.h>

#include "HudWorld.h"
#include "support/LogCapture.h"

namespace {

using testing_support::HudWorld;

TEST(StartPanelTest, TheHudStartsWithTheLevelThePricesAndTheBalance) {
    HudWorld world(1, 45);
    ASSERT_TRUE(world.loaded());
    world.Step(1.2f);
    EXPECT_EQ(world.TextAt("StartPanel/Level"), "LEVEL 1");
    EXPECT_EQ(world.TextAt("StartPanel/Move/MoveNumber"), "5");
    EXPECT_EQ(world.TextAt("StartPanel/MoneyBackGround/MoneyNumber"), "45");
    for (const char* up : {"MovesUp", "SpeedUp", "IncomeUp"}) {
        EXPECT_EQ(world.TextAt(std::string("StartPanel/LevelUp/") + up + "/NeedMoney"), "20") << up;
        EXPECT_EQ(world.TextAt(std::string("StartPanel/LevelUp/") + up + "/Lv"), "LV  1") << up;
    }
    EXPECT_TRUE(world.hudObject().activeSelf());
    EXPECT_FALSE(world.completedObject().activeSelf());
    EXPECT_FALSE(world.failObject().activeSelf());
}

}  // namespace
