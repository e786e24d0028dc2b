#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/core/StoredSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::StoredSettings;
using testing_support::LogCapture;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

int CountFilesStartingWith(const std::string& dir, const std::string& prefix) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST(StoredSettings, ValuesSurviveAReopen) {
    TempDir dir;
    {
        StoredSettings settings;
        settings.Open(dir.path());
        EXPECT_EQ(settings.GetInt("level", 1), 1);  // first run: the default
        settings.SetInt("level", 7);
        settings.SetInt("money", -3);
        settings.Flush();
    }
    StoredSettings again;
    again.Open(dir.path());
    EXPECT_EQ(again.GetInt("level"), 7);
    EXPECT_EQ(again.GetInt("money"), -3);
    EXPECT_FALSE(again.HasKey("VibratorEnable"));
}

TEST(StoredSettings, OnlyAChangeMakesTheNextFlushWrite) {
    TempDir dir;
    StoredSettings settings;
    settings.Open(dir.path());
    settings.SetInt("money", 5);
    settings.Flush();
    EXPECT_FALSE(settings.dirty());
    settings.SetInt("money", 5);  // the same value again
    EXPECT_FALSE(settings.dirty());
    settings.DeleteKey("money");
    EXPECT_TRUE(settings.dirty());
}

struct BadFile {
    const char* name;
    const char* text;
    const char* reason;
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class StoredSettingsBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(StoredSettingsBadFile, StartsFromDefaultsWithOneLineAndKeepsTheFileAside) {
    TempDir dir;
    WriteText(dir.File("settings.json"), GetParam().text);
    LogCapture log;
    StoredSettings settings;
    settings.Open(dir.path());

    EXPECT_EQ(settings.GetInt("level", 1), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(dir.File("settings.json")), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(GetParam().reason), std::string::npos) << log.lines()[0];
    EXPECT_EQ(CountFilesStartingWith(dir.path(), "settings.json.bad-"), 1);

    // The next save writes a fresh file and leaves the kept one alone.
    settings.SetInt("level", 2);
    settings.Flush();
    EXPECT_EQ(CountFilesStartingWith(dir.path(), "settings.json.bad-"), 1);
    StoredSettings again;
    again.Open(dir.path());
    EXPECT_EQ(again.GetInt("level"), 2);
}

INSTANTIATE_TEST_SUITE_P(Files, StoredSettingsBadFile,
                         ::testing::Values(BadFile{"Garbage", "\x01\x02 not json at all", "not valid JSON"},
                                           BadFile{"Truncated", "{\"level\": 3, \"mon", "not valid JSON"},
                                           BadFile{"NotAnObject", "[1, 2, 3]", "expected a JSON object"},
                                           BadFile{"NotAnInteger", "{\"level\": \"three\"}",
                                                   "\"level\" is not an integer"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredSettings, AnUnwritableFolderIsLoggedOnceAndPlayGoesOn) {
    TempDir dir;
    WriteText(dir.File("blocker"), "a file where the data folder should be");
    StoredSettings settings;
    settings.Open(dir.File("blocker/crowdburst"));  // can never be created, even by root
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        settings.SetInt("money", i);
        settings.Flush();
    }
    EXPECT_EQ(log.Count("cannot write"), 1);
    EXPECT_EQ(settings.GetInt("money"), 4);
}

// A child process saves 1000 times and is killed at some point in the middle: whatever moment the kill
// hits, the file on disk is a whole settings file with one of the values the child wrote.
TEST(StoredSettings, AKilledWriterNeverLeavesABrokenFile) {
    TempDir dir;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            StoredSettings settings;
            settings.Open(dir.path());
            for (int i = 1; i <= 1000; ++i) {
                settings.SetInt("money", i);
                settings.SetInt("level", i);
                settings.Flush();
                if (i == 20) {
                    const char byte = 1;
                    if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::usleep(1000 * (attempt + 1));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);

        std::ifstream in(dir.File("settings.json"));
        const auto doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(doc.is_discarded()) << "attempt " << attempt;
        EXPECT_GE(doc.value("money", 0), 20);
        EXPECT_EQ(doc.value("money", 0), doc.value("level", -1));
    }
}

}  // namespace
