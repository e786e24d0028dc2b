// Ctrl-C and SIGTERM end a headless run at once and cleanly: the settings and the report are written
// and the exit code says which signal it was.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"

// POSIX leaves the declaration of environ to the program; Start passes it on so the child runs
// with this test's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Starts the program with its output in `dir`; the pid.
pid_t Start(const std::vector<std::string>& args, const testing_support::TempDir& dir) {
    std::vector<std::string> words = {CROWDBURST_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    // posix_spawn wants a null-terminated array of mutable char pointers. They point into `words`,
    // so that vector must be complete before this loop and outlive the spawn.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, dir.File("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, dir.File("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, and the pid is not meaningful
    // on failure, hence the explicit -1 below.
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed ? -1 : pid;
}

// The exit status once the program ended, waiting at most `limit`; nullopt when it is still running.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    do {
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child still runs. A match also reaps the child,
        // so its pid must not be waited for or signalled afterwards. The status is raw; the caller
        // decodes it with the W macros.
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < end);
    return std::nullopt;
}

TEST(StopSignal, EndsAHeadlessAutoplayWithSettingsAndReportWritten) {
    if (!std::filesystem::exists(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json"))
        GTEST_SKIP() << "no game scene in the assets yet";
    // The codes follow the shell's convention of 128 plus the signal number: 128 + 15 = 143 and
    // 128 + 2 = 130.
    for (const auto& [signal, code] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(code);
        testing_support::TempDir dir;
        const pid_t pid = Start({"--headless", "--autoplay", "--levels", "1000", "--data-dir",
                                 dir.File("data"), "--report", dir.File("report.json")},
                                dir);
        // Must stop here on -1: kill(-1, ...) would signal every process the user may signal.
        ASSERT_GT(pid, 0);
        // Playing: the first settings are on disk.
        const auto playing = Clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(dir.File("data/settings.json")) && Clock::now() < playing)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        ASSERT_EQ(kill(pid, signal), 0);
        const std::optional<int> status = WaitFor(pid, std::chrono::seconds(2));
        if (!status) {
            // Kill and reap before FAIL returns from the test, so no child outlives it or stays a
            // zombie.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "still running 2 s after the signal\n"
                   << testing_support::ReadFile(dir.File("err.txt"));
        }
        // False when the signal's default action ended the process, in which case there is no exit
        // code to read.
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself\n"
                                        << testing_support::ReadFile(dir.File("err.txt"));
        EXPECT_EQ(WEXITSTATUS(*status), code) << testing_support::ReadFile(dir.File("err.txt"));
        EXPECT_TRUE(std::filesystem::exists(dir.File("data/settings.json")));
        std::ifstream in(dir.File("report.json"));
        // With exceptions off, a missing or cut-off report parses to a discarded value, which the
        // is_object check below turns into a failure.
        const auto report = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(report.is_object()) << testing_support::ReadFile(dir.File("err.txt"));
        EXPECT_GT(report.value("frames", 0), 0);
    }
}

}  // namespace
