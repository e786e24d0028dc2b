// Scenarios on the real game and boot scenes: the managers' start order, the level events reaching the
// HUD, the camera intro opening the start gate, the stored counter and balance, and the loading bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/balls/PointManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/PoolManager.h"
#include "game/ui/StartPanel.h"
#include "support/GameHarness.h"

using namespace testing_support;

namespace {

// Runs the real scenes through GameHarness, advancing frames by hand, and compares what the
// manager singletons hold with what the HUD elements under this path show. A test first builds its
// harness, with stored settings placed in the options before launch where it needs them, and
// asserts that loading succeeded before it touches a singleton. From there a call or a frame
// drives the level or money manager, whose effects reach the HUD and camera, and the test reads
// the far end. A check placed right after a call, with no frame between, demands that the effect
// happens inside that call.
const std::string kHud = "Canvas_UIManager/StartPanel";

std::string LevelLabel(GameHarness& game) {
    auto* label = game.Get<engine::Text>(kHud + "/Level");
    return label ? label->text : "<none>";
}
// False for a missing element as well as for one hidden by its own flag or by an inactive parent.
bool Showing(GameHarness& game, const std::string& element) {
    engine::SceneObject* object = game.Find(kHud + "/" + element);
    return object && object->activeInHierarchy();
}

TEST(GameStart, EveryManagerRegistersOnceBeforeTheFirstFrameAndTheLevelComesAtTheFirstFrame) {
    GameHarness game;
    ASSERT_TRUE(game.loaded()) << game.error();
    EXPECT_NE(game::GameManager::Instance(), nullptr);
    EXPECT_NE(game::PoolManager::Instance(), nullptr);
    EXPECT_NE(game::PointManager::Instance(), nullptr);
    EXPECT_NE(game::MoneyManager::Instance(), nullptr);
    EXPECT_NE(game::StartPanel::Panel(), nullptr);
    game::LevelManager* levels = game::LevelManager::Instance();
    game::CameraManager* director = game::CameraManager::Instance();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(director, nullptr);
    // The camera director and the spawner subscribed to the level manager found at their creation.
    EXPECT_EQ(levels->reOrup.ListenerCount(), 2u);
    EXPECT_EQ(levels->LevelUp.ListenerCount(), 1u) << "the HUD";
    EXPECT_EQ(levels->_currentLevelItem.get(), nullptr) << "nothing is built before the first frame";

    std::vector<std::string> events;
    // The frame number is part of the entry, so one comparison checks both the order of the events
    // and the frame they came in.
    auto note = [&](const std::string& event) {
        events.push_back(event + "@" + std::to_string(game.engine().time().frameCount()));
    };
    // These listeners join after the counts above were taken; added earlier, they would raise each
    // count by one.
    levels->reOrup += [&] { note("reOrup"); };
    levels->LevelUp += [&] { note("LevelUp"); };

    game.Frame();
    ASSERT_NE(levels->_currentLevelItem.get(), nullptr);
    EXPECT_EQ(levels->_currentLevelItem->gameObject().name(), "Level_01");
    EXPECT_EQ(game::PointManager::Instance()->NumberPoint(), levels->_currentLevelItem->pointNumber)
        << "reOrup reset the moves";
    // A whole second leaves room for a repeated event to show up as an extra entry.
    game.Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"reOrup@1", "LevelUp@2"}))
        << "LevelUp one frame after the load";
    EXPECT_EQ(LevelLabel(game), "LEVEL 1");
}

TEST(GameStart, TheIntroOpensTheStartGateAtThreeAndAHalfSecondsWithoutUpgradesOnLevelOne) {
    GameHarness game;
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Frame();
    // The level is built during the first frame, so the intro is timed from here and not from
    // zero.
    const double loaded = game.time();
    game::StartPanel* hud = game::StartPanel::Panel();
    // Stopping at 3.4 s proves that the gate does not open early; the next wait proves that it is
    // open at 3.5 s.
    game.StepUntil([&] { return game.time() >= loaded + 3.4; }, 5);
    EXPECT_FALSE(hud->startbool);
    EXPECT_FALSE(Showing(game, "StartIncon"));
    // Frame times add up with rounding, so the sum may end just below 3.5; the margin keeps that
    // from costing another frame.
    game.StepUntil([&] { return game.time() >= loaded + 3.5 - 1e-6; }, 1);
    EXPECT_TRUE(hud->startbool);
    EXPECT_TRUE(Showing(game, "StartIncon"));
    EXPECT_FALSE(Showing(game, "LevelUp")) << "no upgrades on level 1";
    EXPECT_FLOAT_EQ(game::CameraManager::Instance()->defaultBlendSeconds(), 4.0f);
}

TEST(GameStart, FromLevelTwoOnTheIntroShowsTheUpgradesAndTheListWrapsAround) {
    HarnessOptions options;
    options.settings = {{"level", 22}};  // twenty templates: counter 22 plays the second
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    // Four seconds outlast the 3.5-second intro, so its end has already shown the elements.
    game.Step(4);
    // The template index is (22 - 1) mod 20 = 1, the second entry, while the label keeps the
    // unwrapped counter.
    EXPECT_EQ(game::LevelManager::Instance()->_currentLevelItem->gameObject().name(), "Level_02");
    EXPECT_EQ(LevelLabel(game), "LEVEL 22");
    EXPECT_TRUE(Showing(game, "StartIncon"));
    EXPECT_TRUE(Showing(game, "LevelUp"));

    // A level load hides both until its own intro is over.
    game::LevelManager::Instance()->NextLevel();
    EXPECT_FALSE(Showing(game, "StartIncon"));
    EXPECT_FALSE(Showing(game, "LevelUp"));
    EXPECT_EQ(LevelLabel(game), "LEVEL 23");
    EXPECT_EQ(game.engine().settings().GetInt("level"), 23);
    game.Frame();
    // (23 - 1) mod 20 = 2, the third entry.
    EXPECT_EQ(game::LevelManager::Instance()->_currentLevelItem->gameObject().name(), "Level_03");
}

TEST(GameStart, TheHudCountsUpToTheStoredBalanceAndEarningsAreStored) {
    HarnessOptions options;
    options.settings = {{"money", 50}};
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    // The HUD keeps its own displayed number, which needs time to count up to the balance.
    game.Step(2);
    game::MoneyManager* money = game::MoneyManager::Instance();
    EXPECT_EQ(money->Money(), 50);
    EXPECT_EQ(game::StartPanel::Panel()->DisplayedMoney(), 50);

    // The vector is a place, not an amount: the sum added is the income per person, which starts
    // at 1, so 50 becomes 51.
    money->AddMoney({0, 0, 5});
    EXPECT_EQ(money->Money(), 51);
    EXPECT_EQ(game.engine().settings().GetInt("money"), 51);
    money->AddMoneyCompanel(45, {0, 200});
    EXPECT_EQ(money->Money(), 96);
    EXPECT_EQ(game.engine().settings().GetInt("money"), 96);
    // The balance was 96 at once, but the displayed number has to run up from its old value first.
    game.Step(1.5f);
    EXPECT_EQ(game::StartPanel::Panel()->DisplayedMoney(), 96);
}

TEST(GameStart, TheFourthIncomePurchaseLocksTheIncomeButton) {
    GameHarness game;
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(1);
    game::MoneyManager* money = game::MoneyManager::Instance();
    auto& income = game::StartPanel::Panel()->IncomeUp;
    ASSERT_TRUE(income);
    for (int bought = 1; bought <= 3; ++bought) {
        // Enabling the button before each step means that a locked state read below was set by
        // this income change and not left over.
        income->SetInteractable(true);
        money->SetPeopleAddMoney(money->PeopleAddMoney() + 1);
        // The income starts at 1, so the three steps give 2, 3 and 4, and the last one locks the
        // button.
        EXPECT_EQ(income->interactable, bought < 3) << "locked when the income reaches 4";
    }
    EXPECT_EQ(money->PeopleAddMoney(), 4);
}

TEST(GameStart, AQuickReloadOpensTheGateButHidesWhatTheIntroShowedAndAHiddenHudKeepsItsElements) {
    HarnessOptions options;
    options.settings = {{"level", 2}};
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    // Late enough for the delayed LevelUp of the first load, yet still inside the half second that
    // makes the reload a quick one.
    game.Step(0.2f);
    game::StartPanel* hud = game::StartPanel::Panel();
    game::LevelManager::Instance()->TryAgin();  // within 0.5 s of the first load
    // No frame runs after the reload, so the gate must open within the call itself.
    EXPECT_TRUE(hud->startbool);
    EXPECT_FALSE(Showing(game, "StartIncon")) << "shown by the intro's end, hidden again by the load";
    EXPECT_FALSE(Showing(game, "LevelUp"));
    EXPECT_FLOAT_EQ(game::CameraManager::Instance()->defaultBlendSeconds(), 4.0f);

    // Lets the intro finish, so both elements are on before the HUD is hidden.
    game.Step(4);
    ASSERT_TRUE(Showing(game, "StartIncon"));
    // A load from a result panel: the HUD is hidden, so its elements keep their own flags.
    hud->gameObject().SetActive(false);
    game::LevelManager::Instance()->NextLevel();
    // The element's own flag is read here, because Showing would be false under the hidden HUD
    // whatever the flag says.
    EXPECT_TRUE(game.Find(kHud + "/StartIncon")->activeSelf());
    EXPECT_TRUE(game.Find(kHud + "/LevelUp")->activeSelf());
}

TEST(BootLoader, TheLoadingBarFillsForOneAndAHalfSecondsAndLoadsTheGameSceneOnce) {
    HarnessOptions options;
    options.scene = 0;
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    auto* bar = game.Get<engine::Image>("Canvas/LoadingBar/Fill");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->type, engine::ImageType::Filled);
    game.Step(0.75f);
    // Half of 1.5 s gives a fill of 0.5; the tolerance of 0.02 stands for 0.03 s of filling, which
    // absorbs the frame steps.
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(game.scene().buildIndex(), 0);
    EXPECT_TRUE(game.StepUntil([&] { return game.scene().buildIndex() == 1; }, 1.0f));
    EXPECT_GE(game.time(), 1.5 - 1e-6);
    EXPECT_NE(game::LevelManager::Instance(), nullptr);
    game.Step(1);
    EXPECT_EQ(game.log().Count("content: scene"), 0) << "no load failed";
}

TEST(BootLoader, AVeryLongFirstFrameStillLoadsTheGameSceneExactlyOnce) {
    HarnessOptions options;
    options.scene = 0;
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    int loads = 0;
    game::LevelManager* seen = nullptr;
    game.engine().Frame(5.0f);  // a hitch: the engine counts it as a short frame
    for (int i = 0; i < 200; ++i) {
        game.Frame();
        // A load appears as a change to a new non-null instance. A change to null is remembered
        // but not counted, so a manager that follows it counts even at a reused address.
        if (game::LevelManager::Instance() != seen) {
            seen = game::LevelManager::Instance();
            if (seen) ++loads;
        }
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(game.scene().buildIndex(), 1);
}

}  // namespace
