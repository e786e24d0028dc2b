// The example level of docs/how-to/add-a-level.md, in the game's place for the first level: the content
// check finds nothing wrong with it and the built-in player wins it, through the programs' own command
// lines, as the walk-through runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Exit code of `command` (-1: killed by a signal).
int ExitCodeOf(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(ExampleLevel, PassesTheContentCheckAndTheBuiltInPlayerWinsIt) {
    testing_support::TempDir dir;
    const fs::path assets = fs::path(dir.path()) / "assets";
    fs::copy(CROWDBURST_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    fs::copy_file(CROWDBURST_EXAMPLES "/level/level_example.json", assets / "levels/level_01.json",
                  fs::copy_options::overwrite_existing);

    const std::string check = std::string(CROWDBURST_CHECK_CONTENT) + " --assets " + assets.string() + " >" +
                              dir.File("check.txt") + " 2>&1";
    ASSERT_EQ(ExitCodeOf(check), 0) << Slurp(dir.File("check.txt"));
    EXPECT_NE(Slurp(dir.File("check.txt")).find(", 0 problems"), std::string::npos);

    const std::string play = std::string(CROWDBURST_BINARY) + " --assets " + assets.string() +
                             " --no-render --autoplay --seed 1 --levels 1 --report --data-dir " +
                             dir.File("data") + " >" + dir.File("report.json") + " 2>" + dir.File("log.txt");
    ASSERT_EQ(ExitCodeOf(play), 0) << Slurp(dir.File("log.txt"));
    const auto report = nlohmann::json::parse(Slurp(dir.File("report.json")), nullptr, false);
    ASSERT_TRUE(report.is_object()) << Slurp(dir.File("report.json"));
    EXPECT_EQ(report.value("completed", -1), 1);
    EXPECT_EQ(report.value("failed", -1), 0);
    ASSERT_EQ(report["levels"].size(), 1u);
    EXPECT_EQ(report["levels"][0].value("outcome", ""), "completed");
}
