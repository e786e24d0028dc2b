// The crowdburst program's command line: bad input ends with one clear line and exit code 2; a
// headless run reports its state as JSON.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct Result {
    // The value -1 means the run gave no exit code, as when a signal ended it. No test expects it,
    // so such a run fails its exit code check.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program with `args` (shell words), capturing stdout and stderr separately. Unless the args
// name one, the assets folder is a small one in `dir` with an empty boot scene. It runs in `dir`, so
// relative file names are files there; `shellPrefix` runs in the same shell first (limits, traps).
Result RunProgram(const std::string& args, const testing_support::TempDir& dir,
                  const std::string& shellPrefix = "") {
    std::string assets;
    // A plain search of the whole argument text decides this. With `--assets` in it nothing is
    // created or added, so a case such as `--assets /nonexistent/assets` reaches the program with
    // only its own folder.
    if (args.find("--assets") == std::string::npos) {
        std::filesystem::create_directories(dir.File("assets/scenes"));
        // The stream is a temporary, closed at the end of this statement, so the scene is on disk
        // before the program starts.
        std::ofstream(dir.File("assets/scenes/boot.json"))
            << R"({ "name": "boot", "objects": [ { "name": "Empty" } ] })";
        assets = " --assets " + dir.File("assets");
    }
    const std::string outFile = dir.File("out.txt"), errFile = dir.File("err.txt");
    // The shell splits and expands this line and nothing in it is quoted, so the directory's path
    // must hold no spaces or shell characters. The redirections belong to the program alone, not
    // to `shellPrefix`, and are opened after the `cd`, so both output paths must be valid from
    // inside `dir`.
    const std::string command = "cd " + dir.path() + " && " + shellPrefix + CROWDBURST_BINARY + assets + " " +
                                args + " >" + outFile + " 2>" + errFile;
    // On POSIX this is a wait status, not the exit code: a program ending with 2 typically gives
    // 512 here, and WEXITSTATUS turns that back into 2.
    const int status = std::system(command.c_str());
    Result r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Reads the bytes unchanged, line ends included. A file that cannot be opened gives an empty
    // string, not an error.
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
}

// Counts line ends, not pieces of text: "a\n" is 1, but "a" without its newline is 0, so a check
// for one line also demands that the message is terminated.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLine, BadFlagsAndFilesEndWithOneLineAndCode2) {
    testing_support::TempDir dir;
    struct Case {
        const char* args;
        // Text that must occur somewhere in stderr: the full message where its wording matters,
        // otherwise just the flag or path at fault.
        const char* says;
    };
    // The edge values matter here. 18446744073709551615 is the largest unsigned 64-bit number, so
    // one more must be refused and not wrap to 0, and -1 must not wrap to the largest seed. A nan
    // compares false with both ends of a range, so a check for "below 0 or above 1" alone would
    // let it in. /dev/full can be opened but refuses writes, so that case fails at writing, not at
    // opening.
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--frames many", "--frames: expected a whole number from 1 up, got 'many'"},
        {"--levels 0", "--levels: expected a whole number from 1 up, got '0'"},
        {"--level -1", "--level"},
        {"--finish maybe", "--finish"},
        {"--autoplay=sloppy", "--autoplay: sloppy not in {aim,careless,naive,random}"},
        {"--finish win --no-render --frames 1", "--finish is a developer utility: add --dev"},
        {"--log-level loud", "--log-level"},
        {"--no-render", "a headless run needs an end: give --frames N or --levels N"},
        {"--input /nonexistent/script.txt", "/nonexistent/script.txt"},
        {"--screenshot-every soon shots",
         "--screenshot-every: expected a number of seconds above 0, got 'soon'"},
        {"--screenshot-every 1", "--screenshot-every"},
        {"--no-render --screenshot shot.png", "screenshots need drawing; drop --no-render"},
        {"--assets /nonexistent/assets", "/nonexistent/assets"},
        {"--log /nonexistent/dir/log.txt --no-render --frames 1", "cannot write the log file"},
        {"--frame-time nan", "--frame-time: expected seconds from 0 to 1, got 'nan'"},
        {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        {"--seed 18446744073709551616", "--seed: expected a whole number from 0 to 18446744073709551615"},
        {"--frame-time inf", "--frame-time: expected seconds from 0 to 1, got 'inf'"},
        {"--frame-time 2", "--frame-time: expected seconds from 0 to 1, got '2'"},
        {"--no-render --frames 1 --record /dev/full",
         "input: cannot write the recording '/dev/full': No space left on device"},
        {"--no-render --frames 1 --input script.txt --record script.txt",
         "the recording 'script.txt' would overwrite the input script it plays; record to another file"},
    };
    // A well-formed script, so the case that plays and records `script.txt` is refused for using
    // one name twice and not for a missing or malformed input.
    std::ofstream(dir.File("script.txt")) << "0.1 down 0.5 0.5\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The data folder comes after the case's own words. In `--screenshot-every 1` the missing
        // second value is therefore followed by another flag, not by the end of the command line.
        const Result r = RunProgram(std::string(c.args) + " --data-dir " + dir.File("data"), dir);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(LineCount(r.err), 1) << r.err;
        // With 0 as the search position, rfind can match only at the very start, so this is a
        // "starts with" test.
        EXPECT_EQ(r.err.rfind("crowdburst: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(CommandLine, ARecordingCutShortByAFullDiskFailsTheRun) {
    testing_support::TempDir dir;
    // Five seconds of pointer moves make a recording of about 9 KB; the shell's file size limit (1 or 2
    // KiB, by the shell's block size) makes its writes fail the way a full disk does.
    std::ofstream script(dir.File("moves.txt"));
    // One move for each frame of 1/60 s: i = 1 is at about 0.0167 s with 0.4, i = 2 at 0.0333 s
    // with 0.6, and i = 300 at 5 s. The alternating value makes every line a real change of
    // position.
    for (int i = 1; i <= 300; ++i) script << i / 60.0 << " move 0.5 " << (i % 2 ? 0.4 : 0.6) << "\n";
    // The stream lives until the end of the test, so without this close the last buffered lines
    // might not be in the file when the program reads it.
    script.close();
    // The 320 frames go 20 past the last move. Going over the file size limit normally kills a
    // process with SIGXFSZ; the empty trap ignores the signal, the program inherits that, and its
    // write fails with "File too large" instead, an error it can report.
    const Result r = RunProgram(
        "--no-render --frames 320 --input moves.txt --record rec.txt --data-dir " + dir.File("data"), dir,
        "trap '' XFSZ; ulimit -f 2; ");
    // Code 1, not 2: the arguments were good and the run had begun when it failed.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("crowdburst: input: cannot write the recording 'rec.txt': File too large; the "
                         "recording is incomplete"),
              std::string::npos)
        << r.err;
    // Two blocks of 1024 bytes are the most the limit allows; a shell counting in 512-byte blocks
    // stops at 1024, which passes too.
    EXPECT_LE(std::filesystem::file_size(dir.File("rec.txt")), 2048u);
}

TEST(CommandLine, AMalformedInputScriptIsRefusedWithItsLine) {
    testing_support::TempDir dir;
    // The first line is good and the second has an unknown action, so the expected `script.txt:2`
    // shows that lines count from 1 and that the faulty one is named.
    std::ofstream(dir.File("script.txt")) << "0.5 down 0.5 0.5\n1.0 jump 0.5 0.5\n";
    const Result r = RunProgram("--no-render --frames 1 --input " + dir.File("script.txt"), dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("script.txt:2"), std::string::npos) << r.err;
}

TEST(CommandLine, HelpGoesToStdoutWithCode0) {
    testing_support::TempDir dir;
    const Result r = RunProgram("--help", dir);
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--headless", "--no-render", "--frames", "--levels", "--seed", "--data-dir",
                             "--level", "--input", "--record", "--autoplay", "--screenshot",
                             "--screenshot-every", "--report", "--finish", "--log", "--mute"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, AHeadlessRunReportsItsStateAsJson) {
    testing_support::TempDir dir;
    // The args below name `--assets`, so RunProgram adds no folder and the test has to write the
    // scene itself.
    std::filesystem::create_directories(dir.File("assets/scenes"));
    std::ofstream(dir.File("assets/scenes/boot.json"))
        << R"({ "name": "boot", "objects": [ { "name": "Empty" } ] })";
    const Result r = RunProgram("--assets " + dir.File("assets") +
                                    " --no-render --frames 12 --seed 9 --report --data-dir " +
                                    dir.File("data") + " --log " + dir.File("log.txt"),
                                dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The last argument turns exceptions off: bad text gives a discarded value, which fails the
    // is_object check and prints the output. All of stdout must be JSON, so a stray log line there
    // fails the test as well.
    const auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["frames"], 12);
    EXPECT_EQ(report["seed"], 9);
    EXPECT_EQ(report["scene"], 0);
    // 12 frames of 1/60 s make 0.2 s; the tolerance absorbs rounding in the summed and printed
    // time.
    EXPECT_NEAR(report["time"].get<double>(), 12.0 / 60, 1e-4);
    EXPECT_TRUE(std::filesystem::exists(dir.File("log.txt")));
}

TEST(CommandLine, MuteOpensNoSoundDeviceEvenWhenADriverIsNamed) {
    // A headless run asked for SDL's disk driver writes its sound to the file; --mute opens nothing.
    struct Case {
        const char* flags;
        const char* logLine;
        bool fileWritten;
    };
    for (const Case c :
         {Case{"", "audio: sdl (disk)", true}, Case{"--mute", "audio: null (muted for this run)", false}}) {
        SCOPED_TRACE(c.flags);
        // A new directory for each case, so the sound file of the first cannot be taken for one
        // written by the muted run.
        testing_support::TempDir dir;
        // Set in the test's own process, from which the shell and the program inherit it. Both
        // cases name the driver, so the second shows that `--mute` wins over it.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", dir.File("sound.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        // The chosen device is a debug line of the audio channel.
        const Result r = RunProgram(
            "--log-channels audio --no-render --frames 6 --data-dir " + dir.File("data") + " " + c.flags,
            dir);
        // Cleared straight after the run, or programs started by later tests in this process would
        // get the disk driver too.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.logLine), std::string::npos) << r.err;
        EXPECT_EQ(std::filesystem::exists(dir.File("sound.raw")), c.fileWritten);
    }
}

}  // namespace
