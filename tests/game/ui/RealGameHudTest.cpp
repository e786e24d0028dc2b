// The HUD in the real game scene, driven like a player: shop on level 2, start play, win, go on; and a
// developer run that loses every level.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/balls/PointManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyManager.h"
#include "game/ui/StartPanel.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

bool GameSceneShipped() {
    return std::filesystem::exists(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json");
}

// The screen fraction (from the top-left) of a UI element's centre.
glm::vec2 FractionOf(GameHarness& game, const std::string& path) {
    auto& rect = dynamic_cast<engine::RectTransform&>(game.Find("Canvas_UIManager/" + path)->transform());
    const engine::Canvas* canvas = engine::RectTransformUtility::CanvasOf(rect);
    const glm::vec2 centre = canvas->PixelRect(rect).center();
    const glm::vec2 screen = canvas->screenSize();
    return {centre.x / screen.x, 1.0f - centre.y / screen.y};
}

std::string Label(GameHarness& game, const std::string& path) {
    return game.Get<engine::Text>("Canvas_UIManager/" + path)->text;
}

TEST(RealGameHud, ShopOnLevelTwoStartPlayWinAndGoOn) {
    if (!GameSceneShipped()) GTEST_SKIP() << "no game scene in the assets yet";
    HarnessOptions options;
    options.settings = {{"level", 2}, {"money", 100}};
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(3.0f);
    game::StartPanel* hud = game::StartPanel::Panel();
    EXPECT_FALSE(hud->startbool);  // the intro is still running
    game.Step(0.7f);
    ASSERT_TRUE(hud->startbool);
    EXPECT_TRUE(hud->LevelUp()->activeSelf());
    EXPECT_EQ(Label(game, "StartPanel/Level"), "LEVEL 2");
    game.Step(1.0f);  // the upgrades have slid in

    auto* points = game::PointManager::Instance();
    const int moves = points->NumberPoint();
    game.Tap(FractionOf(game, "StartPanel/LevelUp/MovesUp"), 0.05f);
    game.Step(0.1f);
    EXPECT_EQ(game::MoneyManager::Instance()->Money(), 80);
    EXPECT_EQ(points->NumberPoint(), moves + 1);
    EXPECT_TRUE(hud->startbool);  // shopping does not start play

    game.Tap({0.5f, 0.75f}, 0.3f);  // the play surface
    game.Step(0.2f);
    EXPECT_TRUE(points->startBool);
    EXPECT_FALSE(hud->StartInconImg()->gameObject().activeSelf());
    game.Step(1.2f);
    EXPECT_FALSE(hud->LevelUp()->activeSelf());

    hud->Completed();  // as the reward box does at the end of the course
    game.Step(0.5f);
    game.Tap(FractionOf(game, "CompletedPanel/NextButton"), 0.05f);
    game.Step(0.2f);
    EXPECT_EQ(game::LevelManager::Instance()->LevelUIShow(), 3);
    EXPECT_TRUE(hud->gameObject().activeSelf());
    EXPECT_GT(game::MoneyManager::Instance()->Money(), 80);
    ASSERT_TRUE(game.StepUntil([&] { return hud->startbool; }, 4.0f));  // the next intro opens the gate
    EXPECT_EQ(Label(game, "StartPanel/Level"), "LEVEL 3");
    EXPECT_EQ(Label(game, "StartPanel/LevelUp/MovesUp/NeedMoney"), "20");
}

TEST(RealGameHud, ADeveloperRunThatLosesEveryLevelRetriesTheSameLevel) {
    if (!GameSceneShipped()) GTEST_SKIP() << "no game scene in the assets yet";
    HarnessOptions options;
    options.finish = engine::FinishRequest::Lose;
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    ASSERT_TRUE(game.StepUntil(
        [] { return game::StartPanel::Panel()->LastOutcome() == game::StartPanel::Outcome::Failed; }, 5.0f));
    EXPECT_EQ(game.runtime().Report()["screen"], "failed");
    ASSERT_TRUE(game.StepUntil([&] { return game.runtime().hooks().LevelsPlayed() == 2; }, 15.0f));
    EXPECT_EQ(game::LevelManager::Instance()->LevelUIShow(), 1);
}

}  // namespace
