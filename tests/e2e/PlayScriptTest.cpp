// scripts/play without a display: the built-in player's demo plays into a throwaway folder, never into
// the player's own save, and says in a few lines how it went.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProgramRun.h"

namespace {

TEST(PlayScript, WithoutADisplayLeavesTheSaveAloneAndSummarises) {
    if (!std::filesystem::exists(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json"))
        GTEST_SKIP() << "no game scene in the assets yet";
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.File("xdg"));
    const std::string script = std::filesystem::path(CROWDBURST_SOURCE_ASSETS).parent_path() / "scripts/play";
    const auto r =
        testing_support::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=" + dir.File("xdg") +
                                        " CROWDBURST_GAME=" + CROWDBURST_BINARY + " " + script,
                                    dir);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("xdg")));
    EXPECT_NE(r.out.find("3 levels won, 0 lost; "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; the last frame: "), std::string::npos) << r.out;
    EXPECT_LT(testing_support::LineCount(r.out) + testing_support::LineCount(r.err), 6) << r.out << r.err;
}

}  // namespace
