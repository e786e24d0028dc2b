// What the program prints: by default a start line and the problems; the game's diagnostic lines come
// back, word for word, with --verbose or their channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "support/ProgramRun.h"

namespace {

using testing_support::HasLine;
using testing_support::LineCount;
using testing_support::RunCrowdburst;

// The ball's forward probe writes its reach every frame a ball moves ("debug balls: forward probe
// reach 4.05"): a debug line of the balls channel that says what the number is.
bool HasProbeLine(const std::string& text) {
    // Reading line by line keeps the match within one line. Empty text gives no lines, so the
    // answer is false.
    std::istringstream in(text);
    const std::regex number("debug balls: forward probe reach [0-9]+(\\.[0-9]+)?");
    // regex_match must cover the whole line: "debug balls: forward probe reach 4.05" counts, but
    // the same text with a word before or after it does not.
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, number)) return true;
    return false;
}

bool HaveGameScene() {
    return std::filesystem::exists(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json");
}

TEST(QuietOutput, ThreeLevelsOfAutoplayPrintAFewLines) {
    if (!HaveGameScene()) GTEST_SKIP() << "no game scene in the assets yet";
    testing_support::TempDir dir;
    const auto r = RunCrowdburst("--headless --autoplay --levels 3 --data-dir " + dir.File("data"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    // Both streams count towards one limit, so at most 19 lines pass for all three levels
    // together.
    EXPECT_LT(LineCount(r.out) + LineCount(r.err), 20) << r.out << r.err;
    // A substring search: whatever stands before the version or after "renderer " is left open,
    // but the folder must be the one given by --data-dir.
    EXPECT_NE(r.err.find("crowdburst 0.1: data folder " + dir.File("data") + ", renderer "),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(HasProbeLine(r.err)) << r.err;
}

TEST(QuietOutput, VerboseAndChannelsBringBackTheDiagnosticLines) {
    if (!HaveGameScene()) GTEST_SKIP() << "no game scene in the assets yet";
    // One row per set of flags. Each bool is compared for equality, so false demands that the line
    // is absent: "--log-channels balls" must show the probe and keep the social line out.
    struct Case {
        const char* flags;
        bool balls;   // the ball probe's reach
        bool social;  // the social stand-in's calls
    };
    for (const Case& c :
         {Case{"--verbose", true, true}, Case{"--log-level debug", true, true},
          Case{"--log-channels balls", true, false}, Case{"--log-channels social", false, true},
          Case{"--log-level warning", false, false}}) {
        // A new folder for each case, so nothing saved by one run reaches the next.
        testing_support::TempDir dir;
        const auto r = RunCrowdburst(
            std::string(c.flags) + " --no-render --autoplay --levels 1 --data-dir " + dir.File("data"), dir);
        ASSERT_EQ(r.exitCode, 0) << c.flags << "\n" << r.err.substr(0, 2000);
        EXPECT_EQ(HasProbeLine(r.err), c.balls) << c.flags;
        EXPECT_EQ(HasLine(r.err, "debug social: SetAdvertiserTracking(true)"), c.social) << c.flags;
    }
}

TEST(QuietOutput, EveryLineNamesItsLevelAndChannel) {
    if (!HaveGameScene()) GTEST_SKIP() << "no game scene in the assets yet";
    testing_support::TempDir dir;
    const auto r =
        RunCrowdburst("--verbose --no-render --autoplay --levels 1 --data-dir " + dir.File("data"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    // The channel is lower-case letters only, and a space must follow the colon. A blank line
    // fails.
    const std::regex logLine("(error|warning|info|debug) [a-z]+: .*");
    std::istringstream in(r.err);
    int lines = 0;
    // The count goes up after the body, so the message adds 1 to number lines from 1. The first
    // bad line ends the test.
    for (std::string line; std::getline(in, line); ++lines)
        ASSERT_TRUE(std::regex_match(line, logLine)) << "line " << lines + 1 << ": " << line;
    // Without this count, an empty error stream would pass, as the loop would check nothing.
    EXPECT_GT(lines, 100) << "a verbose level writes the probe's reach every frame a ball moves";
}

TEST(QuietOutput, TheLogFileKeepsEveryLevel) {
    if (!HaveGameScene()) GTEST_SKIP() << "no game scene in the assets yet";
    testing_support::TempDir dir;
    // No verbose or channel flag is given, so the debug lines expected in the file must be missing
    // from the error stream of the same run.
    const auto r = RunCrowdburst(
        "--no-render --autoplay --levels 1 --data-dir " + dir.File("data") + " --log " + dir.File("log.txt"),
        dir);
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    EXPECT_FALSE(HasProbeLine(r.err));
    const std::string file = testing_support::ReadFile(dir.File("log.txt"));
    EXPECT_TRUE(HasProbeLine(file));
    EXPECT_TRUE(HasLine(file, "debug social: SetAdvertiserTracking(true)"));
}

}  // namespace
