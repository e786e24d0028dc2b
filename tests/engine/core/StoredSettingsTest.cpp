/*
 * Exercises the integer settings store against real files in temporary folders. The tests prepare
 * a folder, call Open, read or change values, call Flush, and then look at the file on disk, the
 * captured log lines, or a second store opened on the same folder. Two tables drive the damaged
 * files, which are set aside, and the odd folders, whose contents are kept or cleaned up. The
 * remaining tests cover failed reads and writes, range clamping, and a writer process killed
 * between or during saves. Where a test counts log lines, the place at which LogCapture is created
 * decides which calls are counted.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/StoredSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::StoredSettings;
using testing_support::LogCapture;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Binary mode, here and in ReadText, keeps the bytes as given, so file contents can be compared
// exactly.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that cannot be opened reads as an empty string and raises no error, so callers that care
// must check for the file first.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Looks only at the folder's own entries, not into subfolders. The prefix "settings.json.tmp" also
// counts "settings.json.tmp-a1b2c3", so one call covers both forms of temporary name.
int CountFilesStartingWith(const std::string& dir, const std::string& prefix) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST(StoredSettings, ValuesSurviveAReopen) {
    TempDir dir;
    {
        // The inner scope destroys the first store before the second opens, so the values read
        // afterwards can only have come from the file.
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
    // SetInt compares with the stored value: 5 over 5 leaves the store unchanged and gives Flush
    // nothing to write. Deleting a key that exists counts as a change.
    settings.SetInt("money", 5);  // the same value again
    EXPECT_FALSE(settings.dirty());
    settings.DeleteKey("money");
    EXPECT_TRUE(settings.dirty());
}

struct BadFile {
    const char* name;
    const char* text;
    // A fragment that must occur in the single log line, not the whole message.
    const char* reason;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case's name in
// failures instead of the struct's raw bytes.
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
    // ASSERT and not EXPECT, because the checks that follow index the first line and would read
    // past the end of an empty list.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(dir.File("settings.json")), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(GetParam().reason), std::string::npos) << log.lines()[0];
    // The damaged file is moved to a name starting with "settings.json.bad-", so its content
    // remains available after defaults take over.
    EXPECT_EQ(CountFilesStartingWith(dir.path(), "settings.json.bad-"), 1);

    // The next save writes a fresh file and leaves the kept one alone.
    settings.SetInt("level", 2);
    settings.Flush();
    EXPECT_EQ(CountFilesStartingWith(dir.path(), "settings.json.bad-"), 1);
    // A second store proves that the fresh file can be read again; the first would return 2 from
    // memory even if nothing had been saved.
    StoredSettings again;
    again.Open(dir.path());
    EXPECT_EQ(again.GetInt("level"), 2);
}

// A value nested 100,000 deep: copying or writing it back would run out of stack.
const std::string kDeeplyNested =
    "{\"level\":5,\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";

// BadFile holds bare pointers. kDeeplyNested is a constant at namespace scope, so the pointer
// taken from it remains valid while the tests run.
INSTANTIATE_TEST_SUITE_P(Files, StoredSettingsBadFile,
                         ::testing::Values(BadFile{"Garbage", "\x01\x02 not json at all", "not valid JSON"},
                                           BadFile{"Truncated", "{\"level\": 3, \"mon", "not valid JSON"},
                                           BadFile{"NotAnObject", "[1, 2, 3]", "expected a JSON object"},
                                           BadFile{"DeeplyNested", kDeeplyNested.c_str(),
                                                   "nested more than 512 deep"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Odd files and planted names in the data folder: what the store keeps, what it logs, what the next save
// leaves on disk, and that nothing outside the data folder is ever touched.
struct OddFolder {
    const char* name;
    // Makes the data folder's content; `outside` is a file outside the folder that must stay as it is.
    std::function<void(const std::string& dir, const std::string& outside)> make;
    // Compared with the whole of values(), so an extra key fails the test just as a missing one
    // does.
    std::map<std::string, int> kept;  // the settings read
    // Each entry must contain "DIR", which the test replaces with the real folder, and is matched
    // against the start of its line. The number of lines must match too.
    std::vector<std::string> logged;  // one line each, in order (fragments)
    // The saved file after SetInt("level", 9) and a flush; empty: no file is written (it stays as it was).
    std::string savedFile;
};

void PrintTo(const OddFolder& c, std::ostream* out) {
    *out << c.name;
}

const OddFolder kOddFolders[] = {
    {"LinkPlantedAtTheTemporaryName",
     [](const std::string& dir, const std::string& outside) {
         WriteText(dir + "/settings.json", R"({"level": 4, "money": 30})");
         // Opening this path for writing would follow the link and overwrite the outside file. The
         // store must remove the link itself and leave its target alone.
         fs::create_symlink(outside, dir + "/settings.json.tmp");
     },
     {{"level", 4}, {"money", 30}},
     {"settings: removed DIR/settings.json.tmp, left by a save that was cut short"},
     R"({"level":9,"money":30})"},
    {"TemporaryFilesLeftByAKill",
     [](const std::string& dir, const std::string&) {
         WriteText(dir + "/settings.json", R"({"level": 4})");
         WriteText(dir + "/settings.json.tmp", R"({"level": 5, "mo)");
         // This leftover is complete JSON with level 5, yet the level read must stay 4: temporary
         // files are never taken as settings. Both expected log lines stop at ".tmp", so they
         // match whichever leftover is removed first.
         WriteText(dir + "/settings.json.tmp-a1b2c3", R"({"level": 5})");
     },
     {{"level", 4}},
     {"settings: removed DIR/settings.json.tmp", "settings: removed DIR/settings.json.tmp"},
     R"({"level":9})"},
    {"OneKeyOfAnotherType",
     [](const std::string& dir, const std::string&) {
         // The nested "theme" value is absent from the settings read but must reappear in the
         // saved file, so a save has to carry over values the store cannot use.
         WriteText(dir + "/settings.json", R"({"level": 12, "money": 345, "theme": {"sky": "dark"}})");
     },
     {{"level", 12}, {"money", 345}},
     {R"(settings: DIR/settings.json: the value of "theme" is not an integer (got {"sky":"dark"}); it is not )"
      "used, and kept in the file as it is"},
     R"({"level":9,"money":345,"theme":{"sky":"dark"}})"},
    {"AKnownKeyOfAnotherTypeIsReplacedByTheGamesValue",
     [](const std::string& dir, const std::string&) {
         // The text "three" is kept only until the game sets "level"; the 9 then replaces it. 2.0
         // has no fraction and is read as the integer 2. The comparison of the saved file treats 2
         // and 2.0 as equal, so it does not tell which form was written.
         WriteText(dir + "/settings.json", R"({"level": "three", "money": 8, "extra": 2.0})");
     },
     {{"money", 8}, {"extra", 2}},
     {R"(settings: DIR/settings.json: the value of "level" is not an integer (got "three"))"},
     R"({"extra":2,"level":9,"money":8})"},
    {"IntegersBeyondTheRangeAreClamped",
     [](const std::string& dir, const std::string&) {
         // 18446744073709551615 does not fit a signed 64-bit integer either, so the clamp must
         // handle unsigned values: read as signed it would turn into -1. The log lines are
         // expected in key order, "big", "low", "money", not in the file's order. The in-range -5
         // passes without a line.
         WriteText(dir + "/settings.json",
                   R"({"money": 10000000000, "big": 18446744073709551615, "low": -10000000000, "ok": -5})");
     },
     {{"money", 2147483647}, {"big", 2147483647}, {"low", -2147483647 - 1}, {"ok", -5}},
     {R"(settings: DIR/settings.json: "big" is 18446744073709551615, outside the range of a setting )"
      "(-2147483648 to 2147483647); using 2147483647",
      R"(settings: DIR/settings.json: "low" is -10000000000, outside the range of a setting)",
      R"(settings: DIR/settings.json: "money" is 10000000000, outside the range of a setting)"},
     R"({"big":2147483647,"level":9,"low":-2147483648,"money":2147483647,"ok":-5})"},
    {"AFolderAtTheFilesPlace",
     [](const std::string& dir, const std::string&) {
         // The subfolder makes the folder non-empty, so a plain remove or a rename over it fails.
         // The store has to recognise the folder and give up saving.
         fs::create_directories(dir + "/settings.json/inside");
     },
     {},
     {"settings: DIR/settings.json is a folder, not a file; playing from defaults without saving"},
     ""},
};

class StoredSettingsOddFolder : public ::testing::TestWithParam<OddFolder> {};

TEST_P(StoredSettingsOddFolder, KeepsWhatReadsLogsTheRestAndTouchesNothingOutside) {
    const OddFolder& c = GetParam();
    TempDir dir, elsewhere;
    const std::string outside = elsewhere.File("precious.txt");
    WriteText(outside, "not the game's");
    c.make(dir.path(), outside);
    std::string before;
    // Taken before Open, which may already alter the folder. When settings.json is not a regular
    // file this stays empty, and the check after the save uses the same rule.
    if (fs::is_regular_file(dir.File("settings.json"))) before = ReadText(dir.File("settings.json"));

    LogCapture log;
    StoredSettings settings;
    settings.Open(dir.path());
    EXPECT_EQ(settings.values(), c.kept);
    std::vector<std::string> lines = log.lines();
    // The loop below indexes c.logged by the position in lines, so unequal counts must end the
    // test here.
    ASSERT_EQ(lines.size(), c.logged.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string expected = c.logged[i];
        // Replaces the first "DIR" only. An expected line without it would make replace throw,
        // since find then returns npos.
        expected.replace(expected.find("DIR"), 3, dir.path());
        EXPECT_EQ(lines[i].rfind(expected, 0), 0u) << lines[i];
    }

    // Setting "level" to 9 forces a change in each case, so the flush has something to save.
    settings.SetInt("level", 9);
    settings.Flush();
    if (c.savedFile.empty()) {
        EXPECT_EQ(fs::is_regular_file(dir.File("settings.json")) ? ReadText(dir.File("settings.json")) : "",
                  before);
    } else {
        // Both sides are parsed, so spacing and key order in the saved file do not matter.
        EXPECT_EQ(nlohmann::json::parse(ReadText(dir.File("settings.json"))),
                  nlohmann::json::parse(c.savedFile));
    }
    EXPECT_EQ(ReadText(outside), "not the game's");
    // Covers leftovers planted by the case as well as a temporary file from the save just made.
    EXPECT_EQ(CountFilesStartingWith(dir.path(), "settings.json.tmp"), 0);
    EXPECT_EQ(CountFilesStartingWith(dir.path(), "settings.json.bad-"), 0);  // nothing needed setting aside
}

INSTANTIATE_TEST_SUITE_P(Folders, StoredSettingsOddFolder, ::testing::ValuesIn(kOddFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// A file the player's account cannot read is left alone: play goes on from defaults, nothing is saved
// over it. (Root reads every file, so the case cannot be made there.)
TEST(StoredSettings, AnUnreadableFileIsNeverOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    TempDir dir;
    WriteText(dir.File("settings.json"), R"({"level": 30})");
    fs::permissions(dir.File("settings.json"), fs::perms::none);
    LogCapture log;
    StoredSettings settings;
    settings.Open(dir.path());
    EXPECT_EQ(settings.GetInt("level", 1), 1);
    settings.SetInt("level", 2);
    settings.Flush();
    // Access is restored so that the test itself can read the file; without this ReadText would
    // return an empty string.
    fs::permissions(dir.File("settings.json"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadText(dir.File("settings.json")), R"({"level": 30})");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "settings: " + dir.File("settings.json") +
                  " cannot be read (Permission denied); playing from defaults without saving, so "
                  "the file stays as it is");
}

TEST(StoredSettings, AnUnwritableFolderIsLoggedOnceAndPlayGoesOn) {
    TempDir dir;
    WriteText(dir.File("blocker"), "a file where the data folder should be");
    StoredSettings settings;
    settings.Open(dir.File("blocker/crowdburst"));  // can never be created, even by root
    // Created after Open, so the count covers only what the saves log.
    LogCapture log;
    // The value differs on each pass, so there is always a change to save, yet the five failed
    // flushes may log "cannot write" only once. Memory still takes each value and ends at 4.
    for (int i = 0; i < 5; ++i) {
        settings.SetInt("money", i);
        settings.Flush();
    }
    EXPECT_EQ(log.Count("cannot write"), 1);
    EXPECT_EQ(settings.GetInt("money"), 4);
    // The program ends a headless run with a failure from these.
    EXPECT_TRUE(settings.anyWriteFailed());
    EXPECT_NE(settings.writeFailure().find("cannot write"), std::string::npos) << settings.writeFailure();
}

// A reader that knows its setting's range gets a value inside it: a stored value outside is clamped,
// logged once and stored so.
TEST(StoredSettings, AValueOutsideItsReadersRangeIsClampedWithOneLine) {
    struct Case {
        const char* stored;  // the file's "level" value; "" for no file
        int expected;
        bool logged;
    };
    // The permitted range starts at 1, so 0, -5 and the smallest int become 1 with a log line.
    // 2147483647 is the upper bound itself and passes unchanged. With no file the default 1 is
    // returned without a line.
    const Case cases[] = {{"5", 5, false}, {"", 1, false},           {"0", 1, true},
                          {"-5", 1, true}, {"-2147483648", 1, true}, {"2147483647", 2147483647, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempDir dir;
        if (*c.stored) WriteText(dir.File("settings.json"), std::string("{\"level\": ") + c.stored + "}");
        StoredSettings settings;
        settings.Open(dir.path());
        LogCapture log;
        EXPECT_EQ(settings.GetIntWithin("level", 1, 1, StoredSettings::kMax), c.expected);
        // The first call has already replaced the stored value, so a repeated read finds it in
        // range. Exactly one line after two calls shows that the clamp is stored and not merely
        // returned.
        EXPECT_EQ(settings.GetIntWithin("level", 1, 1, StoredSettings::kMax), c.expected);
        ASSERT_EQ(log.lines().size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(log.lines()[0].find("\"level\" is " + std::string(c.stored)), std::string::npos)
                << log.lines()[0];
            // The clamp counts as a change: no SetInt is called, yet this flush must write the 1
            // to the file.
            settings.Flush();
            EXPECT_EQ(nlohmann::json::parse(ReadText(dir.File("settings.json"))).value("level", 0), 1);
        }
    }
}

// A child process saves 1000 times and is killed at some point in the middle: whatever moment the kill
// hits, the file on disk is a whole settings file with one of the values the child wrote.
TEST(StoredSettings, AKilledWriterNeverLeavesABrokenFile) {
    TempDir dir;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The pipe tells the parent when the child has made its first 20 saves. Killing on a timer
        // alone could strike before any file existed.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, so it neither returns into the test runner nor runs the
        // destructor of its copy of dir while the parent still uses the folder.
        if (child == 0) {
            ::close(ready[0]);
            StoredSettings settings;
            settings.Open(dir.path());
            for (int i = 1; i <= 1000; ++i) {
                // Both keys get the same number before a single flush, so a file in which they
                // differ would be a mix of two saves.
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
        // Blocks until the child's byte arrives. The parent has closed its own write end, so a
        // child that dies early makes read return 0 and the test fails instead of hanging. The
        // sleeps that follow, 1, 2 and 3 ms, move the kill to a different point in each attempt.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::usleep(1000 * (attempt + 1));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);

        std::ifstream in(dir.File("settings.json"));
        // With exceptions off, broken JSON yields a discarded value, which the next check reports
        // with the attempt's number.
        const auto doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(doc.is_discarded()) << "attempt " << attempt;
        // The byte was sent after the flush of 20, so a smaller number would mean that a finished
        // save was lost.
        EXPECT_GE(doc.value("money", 0), 20);
        // The defaults 0 and -1 differ on purpose: if both keys were missing, the comparison would
        // still fail.
        EXPECT_EQ(doc.value("money", 0), doc.value("level", -1));
    }
}

}  // namespace
