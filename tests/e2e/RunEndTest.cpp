// How a run of the real game ends when something goes wrong around it: a level that is lost and left on
// its panel, writes that fail, a second game on the same data folder, a stop signal in the start-up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

// The shipped game, headless, in `dir` with its data folder there.
// The shipped game, headless; its data folder is in `dir` unless `args` names one.
std::string GameCommand(const std::string& args, const TempDir& dir) {
    return std::string(CROWDBURST_BINARY) + " --no-render --assets " + CROWDBURST_SOURCE_ASSETS +
           (args.find("--data-dir") == std::string::npos ? " --data-dir " + dir.File("data") : "") + " " +
           args;
}

// Runs the game in `dir`.
ProgramResult Game(const std::string& args, const TempDir& dir) {
    return RunCommand("cd " + dir.path() + "; " + GameCommand(args, dir), dir);
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Eight short taps use up level 1's moves on balls too small for its target; nobody presses on after.
TEST(RunEnd, ALostLevelLeftOnItsPanelCountsAsPlayed) {
    TempDir dir;
    std::string taps;
    for (int i = 0; i < 8; ++i)
        taps += std::to_string(2 + i) + " down 0.5 0.6\n" + std::to_string(2 + i) + ".05 up 0.5 0.6\n";
    RunCommand("printf '" + taps + "' >" + dir.File("taps.txt"), dir);
    const ProgramResult r = Game("--levels 1 --frames 4000 --input taps.txt --report report.json", dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto report = nlohmann::json::parse(ReadFile(dir.File("report.json")), nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report.value("failed", -1), 1);
    EXPECT_EQ(report.value("levelsPlayed", -1), 1);
    EXPECT_LT(report.value("frames", 4000), 4000) << "the run ends once the outcome shows";
}

// A write that fails is said once, and a headless run, which nobody watches, ends with a failure.
TEST(RunEnd, AFailedWriteIsSaidOnceAndFailsAHeadlessRun) {
    struct Case {
        const char* what;
        std::string args;
        const char* says;
    };
    TempDir dir;
    ASSERT_TRUE(std::filesystem::create_directories(dir.File("blocked")));
    // Settings that can never be saved: their folder is inside a file.
    const std::string blocker = dir.File("blocker");
    RunCommand("echo not a folder >" + blocker, dir);
    const Case cases[] = {
        {"the log file on a full disk", "--frames 30 --log /dev/full",
         "core: cannot write the log file '/dev/full' (No space left on device)"},
        {"the settings", "--frames 30 --level 3 --data-dir " + blocker + "/data", "settings: cannot write "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult r = Game(c.args, dir);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(Count(r.err, c.says), 1) << r.err;
    }
}

// A recording that could not take even its first line leaves no empty file behind.
TEST(RunEnd, ARecordingThatGotNothingLeavesNoFileBehind) {
    TempDir dir;
    // No file may grow at all in the game's shell (its errors go through a pipe); the exit code is
    // printed after them.
    const ProgramResult r =
        RunCommand("cd " + dir.path() + "; (trap '' XFSZ; ulimit -f 0; " +
                       GameCommand("--frames 30 --record rec.txt", dir) + "; echo \"exit $?\") 2>&1 | cat",
                   dir);
    EXPECT_NE(r.out.find("exit 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cannot write the recording 'rec.txt'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("nothing was recorded, so the file was removed"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir.File("rec.txt")));
}

TEST(RunEnd, ASecondGameOnTheSameDataFolderIsRefused) {
    TempDir dir;
    // The first game plays until it is stopped; the second starts once the first has said its start line.
    const ProgramResult r = RunCommand(
        "cd " + dir.path() + "; " + GameCommand("--frames 100000000", dir) +
            " 2>first.txt & first=$!; for i in $(seq 300); do grep -q 'data folder' first.txt && break; "
            "sleep 0.1; done; " +
            GameCommand("--frames 1", dir) +
            "; code=$?; kill -TERM $first; wait $first; echo first=$?; exit $code",
        dir);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("crowdburst: another game is running on the data folder " + dir.File("data")),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("first=143"), std::string::npos) << "the first game plays on: " << r.out;
}

// A start-up held up (here opening a log file that is a pipe nobody reads) ends at a stop signal, at
// once, with the signal's code and a line that says so.
TEST(RunEnd, AStopSignalDuringTheStartUpEndsTheRunWithItsCode) {
    TempDir dir;
    const std::string fifo = dir.File("log.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ProgramResult r =
        RunCommand("cd " + dir.path() + "; " + GameCommand("--frames 30 --log " + fifo, dir) +
                       " & pid=$!; sleep 0.5; kill -TERM $pid; wait $pid",
                   dir);
    EXPECT_EQ(r.exitCode, 143) << r.err;
    EXPECT_EQ(r.err, "crowdburst: stopped by SIGTERM during the start-up\n");
}

}  // namespace
