// The log's levels and channels: what reaches stderr, what the file and listeners hear.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Puts the filter back as the program starts with it.
struct FilterReset {
    // Level and channels are static state shared by the whole test process. A destructor puts them
    // back even when a failed ASSERT returns early from a test, so one test's filter can't leak
    // into the next.
    ~FilterReset() {
        Log::SetLevel(LogLevel::Info);
        Log::SetChannels({});
    }
};

// One row of the filter table. `name` becomes the end of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct ShowCase {
    const char* name;
    LogLevel filter;
    // An empty set means no restriction by channel, not that every channel is hidden.
    std::set<std::string, std::less<>> channels;
    LogLevel level;
    const char* channel;
    bool shown;
};

class LogFilter : public testing::TestWithParam<ShowCase> {};

TEST_P(LogFilter, DecidesWhatReachesStderr) {
    FilterReset reset;
    const ShowCase& c = GetParam();
    Log::SetLevel(c.filter);
    Log::SetChannels(c.channels);
    EXPECT_EQ(Log::Shows(c.level, c.channel), c.shown);
}

// The last two rows show how the two filters combine. With "physics" chosen and the level at
// Debug, a Debug line from "balls" is hidden, yet a Warning from "ui" still shows: the channel
// choice doesn't hold back warnings.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFilter,
    testing::Values(
        ShowCase{"DefaultShowsWarnings", LogLevel::Info, {}, LogLevel::Warning, "physics", true},
        ShowCase{"DefaultShowsInfo", LogLevel::Info, {}, LogLevel::Info, "app", true},
        ShowCase{"DefaultHidesDebug", LogLevel::Info, {}, LogLevel::Debug, "balls", false},
        ShowCase{"WarningLevelHidesInfo", LogLevel::Warning, {}, LogLevel::Info, "app", false},
        ShowCase{"ErrorLevelHidesWarnings", LogLevel::Error, {}, LogLevel::Warning, "ui", false},
        ShowCase{"VerboseShowsDebug", LogLevel::Debug, {}, LogLevel::Debug, "balls", true},
        ShowCase{
            "ChosenChannelShowsDebug", LogLevel::Debug, {"physics", "balls"}, LogLevel::Debug, "balls", true},
        ShowCase{"OtherChannelHidesDebug", LogLevel::Debug, {"physics"}, LogLevel::Debug, "balls", false},
        ShowCase{"OtherChannelStillWarns", LogLevel::Debug, {"physics"}, LogLevel::Warning, "ui", true}),
    [](const testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST(Log, FileAndListenersHearEveryLevelVerbatim) {
    FilterReset reset;
    testing_support::TempDir dir;
    // The strictest level, with stderr off as well. The Debug and Info lines below must still
    // arrive, which proves that neither setting applies to the file or the listeners.
    Log::SetLevel(LogLevel::Error);
    Log::SetStderr(false);
    std::vector<std::pair<LogLevel, std::string>> heard;
    const int id = Log::AddEntryListener([&](const Log::Entry& e) {
        heard.emplace_back(e.level, std::string(e.channel) + "|" + std::string(e.text));
    });
    ASSERT_TRUE(Log::SetFile(dir.File("log.txt")));
    Log::Debug("balls", "1111111111111111");
    Log::Info("app", "crowdburst started");
    Log::Write("physics: a line without a level");
    Log::Write("no prefix here");
    Log::SetFile("");
    // The listener holds `heard` by reference, so it has to be removed before that vector goes out
    // of scope.
    Log::RemoveListener(id);
    Log::SetStderr(true);

    // A line given to Write without a level counts as a Warning. Its channel is the word before
    // the colon, "physics", which also stays in the text; with no such prefix the channel is
    // "general".
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Debug, "balls|1111111111111111"},
        {LogLevel::Info, "app|crowdburst started"},
        {LogLevel::Warning, "physics|physics: a line without a level"},
        {LogLevel::Warning, "general|no prefix here"}};
    EXPECT_EQ(heard, expected);
    std::ifstream in(dir.File("log.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"1111111111111111", "crowdburst started",
                                               "physics: a line without a level", "no prefix here"}));
}

TEST(Log, LevelNamesReadBack) {
    for (LogLevel level : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug})
        EXPECT_EQ(engine::ParseLogLevel(engine::LogLevelName(level)), level);
    // An unknown name gives no value instead of falling back to some level, so the caller can tell
    // it from a real one.
    EXPECT_EQ(engine::ParseLogLevel("loud"), std::nullopt);
}

}  // namespace
