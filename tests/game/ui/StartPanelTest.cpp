// The HUD on the real canvas with the game's managers: upgrades, the start gate, the labels, the
// settings and haptics buttons and the hand-over to the result panels.
#include <gtest/gtest.h>

#include "HudWorld.h"
#include "engine/tween/Tween.h"
#include "support/LogCapture.h"

namespace {

using testing_support::HudWorld;

// Scene paths of the three upgrade buttons. The tests append "/NeedMoney" and "/Lv" to reach the
// price and level labels under each one, so a renamed node in the scene breaks them all from here.
const std::string kMovesUp = "StartPanel/LevelUp/MovesUp";
const std::string kSpeedUp = "StartPanel/LevelUp/SpeedUp";
const std::string kIncomeUp = "StartPanel/LevelUp/IncomeUp";

TEST(StartPanelTest, TheHudStartsWithTheLevelThePricesAndTheBalance) {
    HudWorld world(1, 45);
    ASSERT_TRUE(world.loaded());
    // The money figure counts towards its balance instead of jumping, and 1.2 s is longer than a
    // count takes.
    world.Step(1.2f);
    EXPECT_EQ(world.TextAt("StartPanel/Level"), "LEVEL 1");
    EXPECT_EQ(world.TextAt("StartPanel/Move/MoveNumber"), "5");
    EXPECT_EQ(world.TextAt("StartPanel/MoneyBackGround/MoneyNumber"), "45");
    for (const std::string& up : {kMovesUp, kSpeedUp, kIncomeUp}) {
        EXPECT_EQ(world.TextAt(up + "/NeedMoney"), "20") << up;
        EXPECT_EQ(world.TextAt(up + "/Lv"), "LV  1") << up;
    }
    EXPECT_TRUE(world.hudObject().activeSelf());
    EXPECT_FALSE(world.completedObject().activeSelf());
    EXPECT_FALSE(world.failObject().activeSelf());
}

TEST(StartPanelTest, ThreeMovesPurchasesCost20Then40Then80AndAddThreeBalls) {
    HudWorld world(2, 200);
    world.WaitForIntro();
    // Each purchase costs double the one before: 200 - 20 = 180, 180 - 40 = 140, 140 - 80 = 60.
    const int balances[] = {180, 140, 60};
    for (int i = 0; i < 3; ++i) {
        world.Tap(kMovesUp);  // a real tap on the button
        EXPECT_EQ(world.money().Money(), balances[i]) << "purchase " << i + 1;
        // The move is added by the click itself, before any frame of the price tween has run.
        EXPECT_EQ(world.points().NumberPoint(), HudWorld::kLevelMoves + i + 1);
        world.Step(0.7f);  // the price doubles over 0.5 s; the cool-down is 0.6 s
    }
    // The level label starts at 1 and rises once per purchase, so three purchases give 4.
    EXPECT_EQ(world.TextAt(kMovesUp + "/Lv"), "LV  4");
    EXPECT_EQ(world.TextAt("StartPanel/Move/MoveNumber"), "8");
    EXPECT_EQ(world.hud().MoveMoney(), 160);
    EXPECT_EQ(world.TextAt(kMovesUp + "/NeedMoney"), "160");
    EXPECT_FALSE(world.ButtonAt(kMovesUp).interactable);  // 60 left, the next costs 160
    // Prices rise per upgrade: speed still costs 20, which the remaining 60 covers.
    EXPECT_TRUE(world.ButtonAt(kSpeedUp).interactable);
    // No purchase started play.
    EXPECT_FALSE(world.points().startBool);
    // The gate must also stay open, or the player could not start with a mouse press after
    // shopping.
    EXPECT_TRUE(world.hud().startbool);
}

TEST(StartPanelTest, FourSpeedPurchasesReachTheCapAndDisableSpeedUntilTheNextLevelLoad) {
    HudWorld world(2, 1000);
    world.WaitForIntro();
    engine::Button& speed = world.ButtonAt(kSpeedUp);
    // Each purchase adds 0.8 to the starting 3.0. The fourth would give 6.2 and is held at the cap
    // of 5.5.
    const float speeds[] = {3.8f, 4.6f, 5.4f, 5.5f};
    for (int i = 0; i < 4; ++i) {
        speed.Click();
        EXPECT_NEAR(world.points().inflateSpeed, speeds[i], 1e-4f) << "purchase " << i + 1;
        world.Step(0.7f);
    }
    // The capped fourth purchase is still charged in full. The 700 left would cover the next
    // doubled price of 320, so it is the cap and not the balance that disables the button below.
    EXPECT_EQ(world.money().Money(), 1000 - 20 - 40 - 80 - 160);
    EXPECT_EQ(world.TextAt(kSpeedUp + "/Lv"), "LV  5");
    EXPECT_FALSE(speed.interactable);  // the judgement after the last price tween keeps it off
    // Clicking from code must respect the disabled state as well: the speed stays at the cap.
    speed.Click();
    EXPECT_NEAR(world.points().inflateSpeed, 5.5f, 1e-4f);

    // Reloading the level drops the bought speed, the label and the price together, and the button
    // comes back because the speed is below its cap again.
    world.levels().TryAgin();
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(world.points().inflateSpeed, 3.0f);
    EXPECT_TRUE(speed.interactable);  // judged by money again one frame after the load
    EXPECT_EQ(world.TextAt(kSpeedUp + "/Lv"), "LV  1");
    EXPECT_EQ(world.TextAt(kSpeedUp + "/NeedMoney"), "20");
}

TEST(StartPanelTest, IncomeStopsAtFourForTheRunAndSurvivesLevelLoads) {
    // Declared outside the block so that the balance outlives the first world, which is destroyed
    // at the closing brace before the restarted one is built.
    int balance = 0;
    {
        HudWorld world(2, 1000);
        world.WaitForIntro();
        engine::Button& income = world.ButtonAt(kIncomeUp);
        for (int i = 0; i < 3; ++i) {
            income.Click();
            world.Step(0.7f);
        }
        // Income starts at 1 and gains 1 per purchase, so three purchases reach the limit of 4.
        // The 860 left would pay for more, so the limit alone keeps the button off.
        EXPECT_EQ(world.money().PeopleAddMoney(), 4);
        EXPECT_EQ(world.TextAt(kIncomeUp + "/Lv"), "LV  4");
        EXPECT_FALSE(income.interactable);
        EXPECT_EQ(world.money().Money(), 1000 - 20 - 40 - 80);

        // The first pass moves on from level 2 to level 3 and the second reloads level 3, so both
        // ways of loading a level are covered.
        for (int load = 0; load < 2; ++load) {
            if (load == 0)
                world.levels().NextLevel();
            else
                world.levels().TryAgin();
            world.Step(0.1f);
            // Unlike the speed, the income is kept across loads. The button therefore has to stay
            // disabled although its label and price have gone back to the start.
            EXPECT_EQ(world.money().PeopleAddMoney(), 4);
            EXPECT_FALSE(income.interactable) << "load " << load;
            EXPECT_EQ(world.TextAt(kIncomeUp + "/Lv"), "LV  1");  // label and price start again
            EXPECT_EQ(world.TextAt(kIncomeUp + "/NeedMoney"), "20");
        }
        balance = world.money().Money();
    }
    // A restart of the game brings the income back to 1; the balance stays.
    HudWorld restarted(3, balance);
    restarted.WaitForIntro();
    EXPECT_EQ(restarted.money().PeopleAddMoney(), 1);
    EXPECT_EQ(restarted.money().Money(), balance);
    EXPECT_TRUE(restarted.ButtonAt(kIncomeUp).interactable);
}

// A price tween that outlives its level must not write its end value over the price the new level
// starts with.
TEST(StartPanelTest, ALevelLoadDuringAPriceDoublingKeepsTheNewLevelsPrice) {
    HudWorld world(2, 200);
    world.WaitForIntro();
    world.ButtonAt(kMovesUp).Click();
    world.Step(0.2f);  // the price is on its way from 20 to 40
    world.hud().ChangeLevel();
    // 0.2 s + 0.5 s is past the 0.5 s a doubling takes, so a tween left running would have put 40
    // on the label by now.
    world.Step(0.5f);
    EXPECT_EQ(world.hud().MoveMoney(), game::StartPanel::kStartPrice);
    EXPECT_EQ(world.TextAt(kMovesUp + "/NeedMoney"), "20");
}

TEST(StartPanelTest, AClickDuringTheCoolDownIsIgnoredAndAClickWithoutMoneyDisablesTheButton) {
    // The balance equals the first price exactly, which is enough to buy and leaves 0.
    HudWorld world(2, 20);
    world.WaitForIntro();
    world.ButtonAt(kMovesUp).Click();
    EXPECT_EQ(world.money().Money(), 0);
    world.ButtonAt(kMovesUp).Click();  // cool-down: ignored, nothing charged
    EXPECT_EQ(world.points().NumberPoint(), HudWorld::kLevelMoves + 1);

    // Speed is still interactable (the judgement comes at the end of the price tween) but the balance
    // is 0: the click disables it, during the cool-down too, and changes nothing else.
    engine::Button& speed = world.ButtonAt(kSpeedUp);
    ASSERT_TRUE(speed.interactable);
    speed.Click();
    EXPECT_FALSE(speed.interactable);
    EXPECT_EQ(world.money().Money(), 0);
    EXPECT_FLOAT_EQ(world.points().inflateSpeed, 3.0f);
    EXPECT_EQ(world.hud().SpeedMoney(), 20);

    // After the cool-down a paid click goes through.
    world.money().SetMoney(100);
    world.Step(0.7f);
    world.ButtonAt(kMovesUp).Click();
    EXPECT_EQ(world.money().Money(), 60);
    EXPECT_EQ(world.points().NumberPoint(), HudWorld::kLevelMoves + 2);
}

TEST(StartPanelTest, TheMoneyFigureCountsFromTheShownValueToTheNewBalance) {
    HudWorld world(1, 0);
    world.Step(0.2f);
    const std::string label = "StartPanel/MoneyBackGround/MoneyNumber";
    EXPECT_EQ(world.TextAt(label), "0");
    world.money().SetMoney(45);
    world.Step(0.5f);
    // The bounds are strict: the figure has to be on its way, neither still at 0 nor already at
    // 45. The exact value is left open, so the easing may change.
    const int halfway = std::stoi(world.TextAt(label));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 45);
    world.money().SetMoney(10);  // a new balance takes over from the figure shown
    world.Step(0.5f);
    const int back = std::stoi(world.TextAt(label));
    // Counting down has to begin at the figure on screen. It falls below the halfway value but
    // never under the target of 10.
    EXPECT_LT(back, halfway);
    EXPECT_GE(back, 10);
    // 1.1 s after the second change the count has ended, and the label and the panel's own figure
    // must agree.
    world.Step(0.6f);
    EXPECT_EQ(world.TextAt(label), "10");
    EXPECT_EQ(world.hud().DisplayedMoney(), 10);
}

TEST(StartPanelTest, QuickMovesChangesGiveOnePunchAndTheLatestNumbers) {
    HudWorld world(1, 0);
    world.Step(1.0f);
    engine::Transform& figure = world.At("StartPanel/Move/MoveNumber");
    // Three changes within one frame, with no tween update between them.
    for (int moves : {9, 8, 7}) world.points().SetNumberPoint(moves);
    // The text follows at once. Only the punch is looked for after a frame.
    EXPECT_EQ(world.TextAt("StartPanel/Move/MoveNumber"), "7");
    world.Frame();
    // One tween, not three: overlapping punches on the same transform would disturb each other's
    // scale.
    EXPECT_EQ(engine::tween::ActiveCount(figure), 1);
    EXPECT_NE(figure.localScale(), glm::vec3(1.0f));
    world.Step(0.6f);
    // The scale must come back to exactly 1, or repeated punches would leave the figure
    // permanently distorted.
    EXPECT_EQ(figure.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(engine::tween::ActiveCount(figure), 0);
    world.points().SetNumberPoint(6);  // a later change punches again
    world.Frame();
    EXPECT_EQ(engine::tween::ActiveCount(figure), 1);
}

// ---- the start gate ----

struct GateCase {
    const char* name;
    bool startbool;  // the director has opened the gate for mouse presses
    bool iconShown;  // the start icon is active
    // Device and target are combined because both matter: a touch does not need the gate, and a
    // press on an upgrade button must not count as a start.
    enum { Mouse, Touch, TouchOnUpgrade, TouchOnStartIcon, MouseOnStartIcon } gesture;
    bool starts;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name on a
// failure instead of its raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class StartGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(StartGateTest, TheFirstGestureStartsPlayOnlyWhenTheGateAllowsIt) {
    const GateCase& c = GetParam();
    HudWorld world(2, 100);
    world.WaitForIntro();
    // The intro has already opened the gate and shown the icon. Both are overwritten here, so this
    // must come after the wait.
    world.hud().startbool = c.startbool;
    world.hud().StartInconImg()->gameObject().SetActive(c.iconShown);
    const glm::vec2 playSurface = world.PixelsOf("StartPanel/MovesBanner");  // an empty spot mid-screen
    switch (c.gesture) {
        case GateCase::Mouse:
            world.MouseClick(playSurface);
            break;
        case GateCase::Touch:
            world.Tap(playSurface);
            break;
        case GateCase::TouchOnUpgrade:
            world.Tap(kMovesUp);
            break;
        case GateCase::TouchOnStartIcon:
            world.Tap("StartPanel/StartIncon");  // the hand and its "PRESS AND HOLD" take no presses
            break;
        case GateCase::MouseOnStartIcon:
            world.MouseClick(world.PixelsOf("StartPanel/StartIncon"));
            break;
    }
    EXPECT_EQ(world.points().startBool, c.starts);
    // A refused gesture must leave the icon as the row set it. The checks after the return hold
    // only for a start.
    if (!c.starts) {
        EXPECT_EQ(world.hud().StartInconImg()->gameObject().activeSelf(), c.iconShown);
        return;
    }
    // Starting closes the gate and hides the icon, so a second gesture has nothing left to
    // trigger.
    EXPECT_FALSE(world.hud().startbool);
    EXPECT_FALSE(world.hud().StartInconImg()->gameObject().activeSelf());
    engine::SceneObject* group = world.hud().LevelUp();
    world.Step(0.5f);
    EXPECT_TRUE(group->activeSelf());  // sliding out
    // The group leaves to the left from x = 0 and must stay active while it moves, or the slide
    // would not be seen.
    EXPECT_LT(group->transform().localPosition().x, -100.0f);
    world.Step(0.6f);
    EXPECT_FALSE(group->activeSelf());
    // It is left parked at the hidden position, from which it slides back in when it is shown
    // again.
    EXPECT_FLOAT_EQ(group->transform().localPosition().x, game::StartPanel::kUpgradeGroupHiddenX);
}

// The last argument makes each row's name part of the test name, so names must be unique and hold
// only characters GoogleTest accepts, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Gestures, StartGateTest,
    ::testing::Values(GateCase{"MousePressWithGateOpen", true, true, GateCase::Mouse, true},
                      GateCase{"MousePressWithGateClosed", false, true, GateCase::Mouse, false},
                      GateCase{"TouchStartDoesNotNeedTheGate", false, true, GateCase::Touch, true},
                      GateCase{"NothingWhileTheIconIsHidden", true, false, GateCase::Touch, false},
                      GateCase{"NotWhileAnUpgradeButtonIsSelected", true, true, GateCase::TouchOnUpgrade,
                               false},
                      GateCase{"ATapOnTheHandItselfStarts", true, true, GateCase::TouchOnStartIcon, true},
                      GateCase{"AClickOnTheHandItselfStarts", true, true, GateCase::MouseOnStartIcon, true}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// Only a touch that begins while the icon is shown may start play. One held over from the intro
// must not, even when it moves.
TEST(StartPanelTest, AFingerAlreadyDownWhenTheGateOpensDoesNotStartPlay) {
    HudWorld world(2, 0);
    const glm::vec2 spot = world.PixelsOf("StartPanel/MovesBanner");
    world.Step(3.0f);
    world.input().Press(spot);  // down before the intro ends: the icon is still hidden
    // 60 frames are one second, which carries the held finger from 3.0 s past the end of the
    // intro. Shifting it by one pixel every frame makes it a moving touch rather than a resting
    // one.
    for (int i = 0; i < 60; ++i) {
        world.input().Move(spot + glm::vec2(0.0f, static_cast<float>(i % 2)));
        world.Frame();
    }
    ASSERT_TRUE(world.hud().startbool);  // the gate is open, the finger moves on the screen
    EXPECT_FALSE(world.points().startBool);
    world.input().Release(spot);
    // A frame between release and tap lets the old touch end before the new one begins.
    world.Frame();
    world.Tap(spot);  // a new touch starts
    EXPECT_TRUE(world.points().startBool);
}

TEST(StartPanelTest, AnUpgradeGroupShownAgainSlidesBackIn) {
    HudWorld world(2, 100);
    world.WaitForIntro();
    world.Tap(world.PixelsOf("StartPanel/MovesBanner"));
    world.Step(1.2f);
    engine::SceneObject* group = world.hud().LevelUp();
    ASSERT_FALSE(group->activeSelf());
    group->SetActive(true);  // the director shows it for the next level
    world.Step(0.5f);
    // Halfway through, the group lies strictly between its hidden position and its place at 0, so
    // it slides and does not jump.
    EXPECT_GT(group->transform().localPosition().x, game::StartPanel::kUpgradeGroupHiddenX);
    EXPECT_LT(group->transform().localPosition().x, 0.0f);
    world.Step(0.6f);
    EXPECT_FLOAT_EQ(group->transform().localPosition().x, 0.0f);
}

// ---- settings and haptics ----

TEST(StartPanelTest, TheSettingsButtonShowsTheHapticsButtonWhichFlipsTheSwitch) {
    HudWorld world(1, 0);
    world.Step(0.2f);
    engine::SceneObject& vib = world.At("StartPanel/VibBtn").gameObject();
    engine::SceneObject& offMark = world.At("StartPanel/VibBtn/offVib").gameObject();
    EXPECT_FALSE(vib.activeSelf());
    EXPECT_FALSE(offMark.activeSelf());  // haptics on by default
    world.Tap("StartPanel/setBakground");
    EXPECT_TRUE(vib.activeSelf());
    world.Tap("StartPanel/VibBtn");
    EXPECT_TRUE(offMark.activeSelf());
    EXPECT_FALSE(world.hud().ActiveVib());
    // The default of -1 tells a setting that was never written from one stored as 0.
    EXPECT_EQ(world.engine().settings().GetInt("VibratorEnable", -1), 0);
    world.Tap("StartPanel/VibBtn");
    EXPECT_FALSE(offMark.activeSelf());
    EXPECT_EQ(world.engine().settings().GetInt("VibratorEnable", -1), 1);
    world.Tap("StartPanel/setBakground");
    EXPECT_FALSE(vib.activeSelf());
}

// The mark must follow the setting the run starts with, not only later clicks on the button.
TEST(StartPanelTest, ARunThatStartsWithHapticsOffShowsTheMarkAtOnce) {
    HudWorld world(1, 0, /*haptics=*/false);
    world.Frame();
    engine::SceneObject& offMark = world.At("StartPanel/VibBtn/offVib").gameObject();
    EXPECT_TRUE(offMark.activeSelf());
    EXPECT_FALSE(world.hud().ActiveVib());
    // The haptics button is hidden until the settings button is tapped, so this tap has to come
    // first.
    world.Tap("StartPanel/setBakground");
    world.Tap("StartPanel/VibBtn");  // the first click turns haptics on
    EXPECT_FALSE(offMark.activeSelf());
    EXPECT_EQ(world.engine().settings().GetInt("VibratorEnable", -1), 1);
}

}  // namespace
