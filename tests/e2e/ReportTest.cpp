// Where the report goes (a file, or standard output) and what it says about time and the level.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "support/ProgramRun.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunCrowdburst;

// Runs the same short game with each form of the flag and reads the report from where that form
// should put it. Where a file is named, standard output must stay empty.
TEST(Report, GoesToAFileOrToStandardOutput) {
    struct Case {
        const char* report;  // the flag with its value; FILE is the test's file
        bool toFile;
    };
    for (const Case& c : {Case{"--report FILE", true}, Case{"--report -", false}, Case{"--report", false}}) {
        SCOPED_TRACE(c.report);
        testing_support::TempDir dir;
        std::string flag = c.report;
        // Only the first case contains the placeholder; its four characters are replaced by a path
        // in this case's own folder.
        if (const size_t at = flag.find("FILE"); at != std::string::npos)
            flag.replace(at, 4, dir.File("r.json"));
        const auto r =
            RunCrowdburst("--no-render --frames 30 --data-dir " + dir.File("data") + " " + flag, dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string text = c.toFile ? ReadFile(dir.File("r.json")) : r.out;
        EXPECT_EQ(r.out.empty(), c.toFile);
        const auto report = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(report.is_object()) << text;
        EXPECT_EQ(report.value("frames", 0), 30);
        // 30 frames of 1/60 s make 0.5 s.
        EXPECT_NEAR(report.value("gameTime", 0.0), 0.5, 1e-4);
        // The two defaults differ, so the check also fails if both fields are missing.
        EXPECT_EQ(report.value("gameTime", 0.0), report.value("time", -1.0));
    }
}

TEST(Report, NamesTheLevelTemplateBeingPlayed) {
    if (!std::filesystem::exists(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json"))
        GTEST_SKIP() << "no game scene in the assets yet";
    struct Case {
        int level;      // --level
        int template_;  // the index into the level list the counter picks (the list has more than 3)
    };
    // Levels count from 1 and the list from 0, so level 1 plays entry 0 and level 3 plays entry 2.
    for (const Case& c : {Case{1, 0}, Case{3, 2}}) {
        testing_support::TempDir dir;
        // 120 frames are 2 s of game time, enough to get past the 1.5 s boot scene and have a
        // level in play.
        const auto r = RunCrowdburst("--no-render --frames 120 --report --level " + std::to_string(c.level) +
                                         " --data-dir " + dir.File("data"),
                                     dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto report = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(report.is_object()) << r.out;
        // The defaults here and below, 0 and -1, match no expected value, so a missing field can't
        // pass.
        EXPECT_EQ(report.value("level", 0), c.level);
        EXPECT_EQ(report.value("levelTemplate", -1), c.template_);
    }
}

TEST(Report, AMissingFolderIsRefusedBeforeTheRun) {
    testing_support::TempDir dir;
    // The temporary folder is new and has no "no/such" in it. The exit code of 2 and the message
    // together show that the run was refused for this reason, not for some other failure.
    const auto r = RunCrowdburst("--no-render --frames 3 --report " + dir.File("no/such/r.json"), dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("there is no folder"), std::string::npos) << r.err;
}

}  // namespace
