// The completed and failed panels with the HUD and the game's managers: the hand-over at a level's
// end, the reward count-up and its payment, and the way back to the HUD.
#include <gtest/gtest.h>

#include "HudWorld.h"
#include "game/core/PoolManager.h"
#include "game/ui/CoinTweenPanel.h"

namespace {

using testing_support::HudWorld;

// People standing in the registry, as balls release them.
std::vector<engine::SceneObject*> ReleasePeople(HudWorld& world, int count) {
    std::vector<engine::SceneObject*> people;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* person = world.scene().CreateObject("Person" + std::to_string(i));
        // Each person goes to the pool under people1 and into allPeople as well. The tests need
        // both, since they expect the end of a level to deactivate the objects and to empty that
        // list.
        game::PoolManager::Instance()->AddDic(game::CreatTytpe::people1, person);
        game::GameManager::Instance()->allPeople.emplace_back(person);
        // The caller gets its own list of pointers because allPeople is expected to be empty after
        // the hand-over, when the objects still have to be inspected.
        people.push_back(person);
    }
    return people;
}

int ActiveCoins(HudWorld& world) {
    auto* coins = world.hud().CoinPanel()->gameObject().GetComponent<game::CoinTweenPanel>();
    int active = 0;
    // activeInHierarchy() is stricter than activeSelf(): a coin that is switched on under an
    // inactive parent is not counted. The coin panel's object must carry a CoinTweenPanel, as the
    // pointer is used directly.
    for (const auto& coin : coins->coins()) active += coin->gameObject().activeInHierarchy() ? 1 : 0;
    return active;
}

TEST(ResultPanelTest, AWinReturnsTheCrowdStopsSpawningAndSwapsTheHudForTheCompletedPanel) {
    HudWorld world(1, 0);
    world.WaitForIntro();
    world.Tap(world.PixelsOf("StartPanel/MovesBanner"));  // play starts
    ASSERT_TRUE(world.points().startBool);
    const auto people = ReleasePeople(world, 3);

    // The checks below follow without a frame in between, so the crowd's return, the stop of
    // spawning and the swap of panels must all be complete when Completed() returns.
    world.hud().Completed();
    for (engine::SceneObject* person : people) EXPECT_FALSE(person->activeSelf());
    EXPECT_TRUE(game::GameManager::Instance()->allPeople.empty());
    EXPECT_FALSE(world.points().startBool);
    EXPECT_TRUE(world.completedObject().activeSelf());
    EXPECT_FALSE(world.hudObject().activeSelf());
    EXPECT_FALSE(world.failObject().activeSelf());
}

TEST(ResultPanelTest, TheRewardCountsUpAndAClickDuringTheCountPaysTheFullRewardOnceAndLoadsTheNextLevel) {
    HudWorld world(1, 100);
    world.WaitForIntro();
    world.hud().Completed();
    auto* panel = game::CompletedPanel::Panel();
    ASSERT_NE(panel, nullptr);
    // The reward is read before the count has run. It is drawn when the panel opens and stays
    // fixed, which is why it can serve below as the expected payment.
    const int reward = panel->AddNumber();
    // Two cameras left in the level's list (the stage and the overview): 10 up to 29.
    EXPECT_GE(reward, 10);
    EXPECT_LT(reward, 30);

    // Half a second falls inside the count, which is over after the 1.6 s used further down, so
    // the figure must lie strictly between 0 and the reward.
    world.Step(0.5f);
    const int shown = panel->ShownNumber();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, reward);
    EXPECT_EQ(world.TextAt("CompletedPanel/RewardBackground/RewardNumberBakground/RewardNumber"),
              std::to_string(shown));

    // The tap lands while the figure is still rising. With a reward of 17 and 8 on the label, for
    // example, the balance must become 117 and not 108.
    world.Tap("CompletedPanel/NextButton");
    EXPECT_EQ(world.money().Money(), 100 + reward);  // the reward drawn, not the figure shown
    EXPECT_EQ(world.levels().LevelUIShow(), 2);
    EXPECT_EQ(world.engine().settings().GetInt("level", 0), 2);
    EXPECT_TRUE(world.hudObject().activeSelf());
    EXPECT_FALSE(world.completedObject().activeSelf());
    EXPECT_FALSE(world.ButtonAt("CompletedPanel/NextButton").interactable);
    // Click() needs no screen position, so a second press can be tried on a button that is no
    // longer displayed.
    world.ButtonAt("CompletedPanel/NextButton").Click();  // hidden and disabled: pays nothing more
    EXPECT_EQ(world.money().Money(), 100 + reward);

    world.Step(0.2f);
    EXPECT_EQ(world.TextAt("StartPanel/Level"), "LEVEL 2");
    EXPECT_EQ(world.TextAt("StartPanel/Move/MoveNumber"), std::to_string(HudWorld::kLevelMoves));

    // The next win counts from this reward.
    world.WaitForIntro();
    // The earlier click cut the count short, yet the figure now stands at the full first reward.
    // If that was 17 and the new one is 12, the count runs down from 17 to 12.
    world.hud().Completed();
    EXPECT_EQ(panel->ShownNumber(), reward);
    // The press on the first win disabled the button, so opening the panel again has to enable it.
    EXPECT_TRUE(world.ButtonAt("CompletedPanel/NextButton").interactable);
    world.Step(1.6f);
    EXPECT_EQ(panel->ShownNumber(), panel->AddNumber());
}

TEST(ResultPanelTest, TheRewardFliesTwentyCoinsToTheMoneyIcon) {
    HudWorld world(1, 0);
    world.WaitForIntro();
    world.hud().Completed();
    // Here the count is allowed to finish first, so the coins are seen to fly after a press at
    // rest as well as the payment being tested during the count above.
    world.Step(1.6f);
    world.Tap("CompletedPanel/NextButton");
    EXPECT_EQ(ActiveCoins(world), 20);
    world.Step(1.5f);
    EXPECT_EQ(ActiveCoins(world), 0);
}

TEST(ResultPanelTest, ALossShowsTheFailedPanelWhoseButtonReloadsTheSameLevel) {
    HudWorld world(2, 50);
    world.WaitForIntro();
    // The purchase costs 20 of the 50 and raises the moves from 5 to 6. This leaves two traces for
    // the retry: the moves must go back, the spent money must not.
    world.ButtonAt("StartPanel/LevelUp/MovesUp").Click();  // 6 moves now
    world.Tap(world.PixelsOf("StartPanel/MovesBanner"));
    const auto people = ReleasePeople(world, 2);

    // As with a win, everything up to the next step is checked without running a frame.
    world.hud().Fail();
    EXPECT_TRUE(world.failObject().activeSelf());
    EXPECT_FALSE(world.hudObject().activeSelf());
    EXPECT_FALSE(world.completedObject().activeSelf());
    EXPECT_FALSE(people[0]->activeSelf());
    EXPECT_FALSE(world.points().startBool);

    world.Step(0.5f);
    world.Tap("FailPanel/tryAgain");
    EXPECT_FALSE(world.failObject().activeSelf());
    EXPECT_TRUE(world.hudObject().activeSelf());
    EXPECT_EQ(world.levels().LevelUIShow(), 2);
    EXPECT_EQ(world.money().Money(), 30);  // nothing paid for a loss
    world.Step(0.2f);
    EXPECT_EQ(world.points().NumberPoint(), HudWorld::kLevelMoves);  // the level starts over
    // The purchase had doubled this price to 40, so 20 shows that the reload also resets the
    // upgrade.
    EXPECT_EQ(world.TextAt("StartPanel/LevelUp/MovesUp/NeedMoney"), "20");
}

TEST(ResultPanelTest, EveryPanelIsRegisteredUnderItsClassName) {
    // The test runs no frame of its own, and the result panels are hidden while the HUD is up.
    // Registration therefore must not depend on a panel having been shown.
    HudWorld world(1, 0);
    EXPECT_NE(game::StartPanel::Panel(), nullptr);
    EXPECT_NE(game::CompletedPanel::Panel(), nullptr);
    EXPECT_NE(game::FailPanel::Panel(), nullptr);
    EXPECT_NE(game::NextButton::Panel(), nullptr);
    EXPECT_EQ(game::NextButton::Panel()->gameObject().name(), "NextButton");
}

}  // namespace

namespace {

TEST(ResultPanelTest, FinishRunsEndEachLevelAfterTheIntroAndGoOn) {
    struct Case {
        engine::FinishRequest finish;
        const char* screen;
        int levelAfter;
    };
    for (const Case& c :
         {Case{engine::FinishRequest::Win, "completed", 3}, Case{engine::FinishRequest::Lose, "failed", 2}}) {
        // A new world for each case keeps the count of levels played and the last outcome from
        // carrying over. Both cases start on level 2, so a win leads to 3 and a loss stays at 2.
        HudWorld world(2, 0, true, c.finish);
        auto report = [&] { return world.runtime().Report(); };
        EXPECT_EQ(report()["outcome"], "none");
        EXPECT_EQ(report()["screen"], "hud");
        world.WaitForIntro();
        // One frame after the gate opens is enough for the requested ending to take place.
        world.Frame();
        EXPECT_EQ(report()["screen"], c.screen);
        EXPECT_EQ(report()["outcome"], c.screen);
        world.Step(2.1f);  // the result button is pressed for the run
        EXPECT_EQ(report()["screen"], "hud");
        EXPECT_EQ(report()["outcome"], c.screen);  // the last ending of the run
        EXPECT_EQ(world.levels().LevelUIShow(), c.levelAfter);
        // A lost level counts as played too, although the level number does not advance.
        EXPECT_EQ(world.runtime().hooks().LevelsPlayed(), 1);
    }
}

TEST(ResultPanelTest, TheReportCarriesMovesSpeedAndTheUpgrades) {
    HudWorld world(2, 30);
    world.WaitForIntro();
    world.ButtonAt("StartPanel/LevelUp/SpeedUp").Click();
    // The wait outlasts the 0.5 s price tween, so the report holds the final price of 40 and the
    // buttons have been judged against the new balance.
    world.Step(0.7f);
    const auto report = world.runtime().Report();
    EXPECT_EQ(report["moves"], HudWorld::kLevelMoves);
    // One purchase adds 0.8 to the starting speed of 3.0. The 10 left from 30 cover neither the 40
    // for speed nor the 20 for moves.
    EXPECT_NEAR(report["inflateSpeed"].get<float>(), 3.8f, 1e-4f);
    EXPECT_EQ(report["upgrades"]["speed"]["price"], 40);
    EXPECT_EQ(report["upgrades"]["speed"]["interactable"], false);  // 10 left
    EXPECT_EQ(report["upgrades"]["moves"]["price"], 20);
    EXPECT_EQ(report["upgrades"]["moves"]["interactable"], false);
    EXPECT_EQ(report["upgrades"]["income"]["price"], 20);
    EXPECT_EQ(report["screen"], "hud");
}

}  // namespace
