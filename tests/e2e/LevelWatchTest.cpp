// --watch on the real game: a change to the level's file (or a template it uses) restarts the level
// with the new content; a change with errors leaves the level in play and shows the errors until fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "game/core/LevelManager.h"
#include "game/dev/LevelWatch.h"
#include "support/GameHarness.h"
#include "support/ProgramRun.h"

using namespace testing_support;

namespace {

// A copy of the shipped assets the test may edit, and a harness playing it with --watch.
struct WatchedGame {
    // The order of these members matters: `assets` is built from `dir`, and destruction runs in
    // reverse, so the game is gone before the directory it plays from.
    TempDir dir;
    std::string assets = dir.File("assets");
    std::unique_ptr<GameHarness> game;

    // The copy has to be complete before the harness is made, because the harness starts on that
    // folder. Without the recursive option the subfolders' contents would be left out.
    WatchedGame() {
        std::filesystem::copy(CROWDBURST_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
        HarnessOptions options;
        options.assets = assets;
        options.watch = true;
        game = std::make_unique<GameHarness>(options);
    }
    std::string Read(const std::string& file) const { return ReadFile(assets + "/" + file); }
    // The temporary stream is closed when the statement ends, so the new text is complete before a
    // test steps the game again.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(assets + "/" + file, std::ios::trunc) << text;
    }
    // Gives -1 when the report has no "moves", which the check for a count above 0 catches.
    int Moves() const { return game->Report().value("moves", -1); }
    // A borrowed pointer, null when there is no current level. Tests compare it only to see
    // whether the level object was replaced.
    const game::LevelItem* Level() const { return game::LevelManager::Instance()->_currentLevelItem.get(); }
};

// Swaps the digits and leaves the rest of the text alone: with 9, `"pointNumber": 6` becomes
// `"pointNumber": 9`. Text without a match comes back unchanged.
std::string WithPointNumber(const std::string& level, int moves) {
    return std::regex_replace(level, std::regex("\"pointNumber\": *[0-9]+"),
                              "\"pointNumber\": " + std::to_string(moves));
}

TEST(LevelWatch, ANewValueInTheLevelFileTakesEffect) {
    WatchedGame w;
    ASSERT_TRUE(w.game->loaded()) << w.game->error();
    w.game->Step(1.0f);
    const int before = w.Moves();
    ASSERT_GT(before, 0);
    const std::string level = w.Read("levels/level_01.json");
    // The new number must differ from the one in play, or the wait below would succeed at once
    // without a restart.
    w.Write("levels/level_01.json", WithPointNumber(level, before + 3));
    EXPECT_TRUE(w.game->StepUntil([&] { return w.Moves() == before + 3; }, 20.0f));
    EXPECT_TRUE(w.game->log().Contains("level: levels/level_01.json changed on disk; the level restarts"));
}

TEST(LevelWatch, AChangedTemplateOfTheLevelRestartsIt) {
    WatchedGame w;
    ASSERT_TRUE(w.game->loaded()) << w.game->error();
    w.game->Step(1.0f);
    const game::LevelItem* first = w.Level();
    ASSERT_NE(first, nullptr);
    // An added newline leaves the JSON's meaning as it was, so there is no new value to look for;
    // the restart shows only as a different level object.
    w.Write("templates/course/ground.json", w.Read("templates/course/ground.json") + "\n");
    // The level may be null while it is being replaced, hence the first test. `first` may be gone
    // by then, so its address is compared but never followed.
    EXPECT_TRUE(w.game->StepUntil([&] { return w.Level() && w.Level() != first; }, 20.0f));
}

TEST(LevelWatch, AFileWithErrorsLeavesTheLevelInPlayUntilItIsFixed) {
    WatchedGame w;
    ASSERT_TRUE(w.game->loaded()) << w.game->error();
    w.game->Step(1.0f);
    const int before = w.Moves();
    const game::LevelItem* first = w.Level();
    // The unbroken text, from which each broken version and the final repair are made, so no case
    // builds on the one before.
    const std::string level = w.Read("levels/level_01.json");
    auto* watch = w.game->FindComponent<game::LevelWatch>();
    ASSERT_NE(watch, nullptr);

    struct Broken {
        const char* what;
        std::string text;
        const char* says;
        bool folder = false;  // a folder takes the file's place
    };
    // The brackets are balanced, so this is valid JSON and depth is the only thing wrong with it.
    // At 100000 levels a parser that recurses without a limit could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Broken cases[] = {
        {"cut short", level.substr(0, level.size() / 2), "not valid JSON"},
        {"a word for a number",
         std::regex_replace(level, std::regex("\"pointNumber\": *[0-9]+"), "\"pointNumber\": \"six\""),
         "pointNumber"},
        {"nested without end",
         std::regex_replace(level, std::regex("\"pointNumber\": *[0-9]+"), "\"pointNumber\": " + deep),
         "nested more than 512 deep"},
        {"a folder in its place", "", "levels/level_01.json: the file is a folder, not a file", true},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a file or a folder alike. The folder case needs the file gone before a folder
        // can take its name, and the repair after the loop needs that folder gone in turn.
        std::filesystem::remove_all(w.assets + "/levels/level_01.json");
        if (c.folder)
            std::filesystem::create_directory(w.assets + "/levels/level_01.json");
        else
            w.Write("levels/level_01.json", c.text);
        // Waits for this case's own text, since the errors of the case before may still be on
        // show.
        EXPECT_TRUE(
            w.game->StepUntil([&] { return watch->shownErrors().find(c.says) != std::string::npos; }, 20.0f))
            << watch->shownErrors();
        // The same object with the same move count means that the bad file did not restart the
        // level even briefly.
        EXPECT_EQ(w.Level(), first) << "the level in play goes on";
        EXPECT_EQ(w.Moves(), before);
        EXPECT_TRUE(w.game->log().Contains(c.says));
        const auto* panel = w.game->Find("WatchErrors");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->activeInHierarchy());
    }
    std::filesystem::remove_all(w.assets + "/levels/level_01.json");
    // One move more than in play, so the wait proves that the repaired file was loaded; the
    // original text would give `before`, which already holds.
    w.Write("levels/level_01.json", WithPointNumber(level, before + 1));
    EXPECT_TRUE(w.game->StepUntil([&] { return w.Moves() == before + 1; }, 20.0f));
    EXPECT_TRUE(watch->shownErrors().empty());
    EXPECT_FALSE(w.game->Find("WatchErrors")->activeInHierarchy());
}

}  // namespace
