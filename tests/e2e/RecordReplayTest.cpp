// --record writes the run's input as a script that --input plays back to the same game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

// Reads the whole file into a string. A file that can't be opened gives an empty string, which the
// checks on the first report and the recording then reject.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(RecordReplay, ARecordedRunReplaysToTheSameGame) {
    if (!std::filesystem::exists(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json"))
        GTEST_SKIP() << "no game scene in the assets yet";
    testing_support::TempDir dir;
    // After the boot scene (1.5 s) and the level intro (3.5 s): two balls, held for different times.
    std::ofstream(dir.File("play.txt")) << "6.0 down 0.5 0.75\n6.2 move 0.45 0.72\n7.0 up 0.45 0.72\n"
                                           "9.0 down 0.55 0.8\n9.5 up 0.55 0.8\n";
    // Seed and frame count are fixed, and the report's name also names the data folder
    // (first.json.data), so the replay can't inherit progress from the recorded run. That leaves
    // the input as the difference between the runs.
    auto run = [&](const std::string& input, const std::string& extra, const std::string& report) {
        const std::string command =
            std::string(CROWDBURST_BINARY) + " --no-render --frames 900 --seed 5 --input " + input + extra +
            " --report --data-dir " + dir.File(report + ".data") + " >" + dir.File(report) + " 2>/dev/null";
        return std::system(command.c_str());
    };
    ASSERT_EQ(run(dir.File("play.txt"), " --record " + dir.File("recorded.txt"), "first.json"), 0);
    // This must come second, since it plays the file that the first run writes.
    ASSERT_EQ(run(dir.File("recorded.txt"), "", "second.json"), 0);
    const std::string first = Slurp(dir.File("first.json"));
    // With exceptions turned off, bad JSON yields a discarded value, which is not an object and
    // fails the next check.
    const auto report = nlohmann::json::parse(first, nullptr, false);
    ASSERT_TRUE(report.is_object()) << first;
    // Two runs in which nothing happened would also be equal, so the scripted input must have had
    // an effect.
    EXPECT_GT(report.value("allPeople", 0), 0) << "the scripted balls released nobody";
    EXPECT_EQ(first, Slurp(dir.File("second.json")));
    EXPECT_NE(Slurp(dir.File("recorded.txt")).find("down"), std::string::npos);
}

}  // namespace
