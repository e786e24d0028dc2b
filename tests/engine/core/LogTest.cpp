// The log's levels and channels: what reaches stderr, how a line shows them, what the file and
// listeners hear.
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
    // A destructor also runs when a failed ASSERT leaves the test early. The level and channels
    // are set through static calls, so they belong to the whole process, and a filter left at
    // Error would decide what later tests see.
    ~FilterReset() {
        Log::SetLevel(LogLevel::Info);
        Log::SetChannels({});
    }
};

struct ShowCase {
    const char* name;
    LogLevel filter;
    // An empty set narrows nothing: with the filter at Debug, "balls" then shows its debug lines.
    // A filled set hides the debug lines of channels outside it, yet a warning from "ui" still
    // shows when only "physics" is chosen.
    std::set<std::string, std::less<>> channels;
    LogLevel level;
    const char* channel;
    bool shown;
};

class LogFilter : public testing::TestWithParam<ShowCase> {};

// Asks Shows for the decision instead of capturing stderr, so a case needs no output. The filter
// has to be set before the question, because Shows receives only the line's level and channel.
TEST_P(LogFilter, DecidesWhatReachesStderr) {
    FilterReset reset;
    const ShowCase& c = GetParam();
    Log::SetLevel(c.filter);
    Log::SetChannels(c.channels);
    EXPECT_EQ(Log::Shows(c.level, c.channel), c.shown);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters and digits.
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

// Line builds "level channel: text" and drops a channel prefix the text already carries, so
// "physics: 'Ball' has no collider" on channel "physics" does not name it twice.
TEST(Log, EveryLineShowsItsLevelAndChannel) {
    struct Case {
        LogLevel level;
        const char* channel;
        const char* text;
        const char* line;
    };
    // The prefix must match exactly to be dropped. "runtimes: a longer word" on channel "runtime"
    // keeps its first word, and "ui:" with nothing after the colon stays, giving "warning ui:
    // ui:".
    for (const Case& c : {
             Case{LogLevel::Debug, "balls", "1111111111111111", "debug balls: 1111111111111111"},
             Case{LogLevel::Warning, "physics", "physics: 'Ball' has no collider",
                  "warning physics: 'Ball' has no collider"},
             Case{LogLevel::Info, "app", "crowdburst 0.1: data folder /d",
                  "info app: crowdburst 0.1: data folder /d"},
             Case{LogLevel::Error, "runtime", "runtimes: a longer word",
                  "error runtime: runtimes: a longer word"},
             Case{LogLevel::Warning, "ui", "ui:", "warning ui: ui:"},
             Case{LogLevel::Info, "level", "", "info level: "},
         })
        EXPECT_EQ(Log::Line({c.level, c.channel, c.text}), c.line);
}

TEST(Log, FileAndListenersHearEveryLevel) {
    FilterReset reset;
    testing_support::TempDir dir;
    // The strictest filter together with stderr off: the Debug and Info lines below must still
    // arrive, which shows that the filter governs stderr alone.
    Log::SetLevel(LogLevel::Error);
    Log::SetStderr(false);
    std::vector<std::pair<LogLevel, std::string>> heard;
    // Joining channel and text with "|" lets a single comparison below check level, channel, text
    // and order together.
    const int id = Log::AddEntryListener([&](const Log::Entry& e) {
        heard.emplace_back(e.level, std::string(e.channel) + "|" + std::string(e.text));
    });
    ASSERT_TRUE(Log::SetFile(dir.File("log.txt")));
    Log::Debug("balls", "1111111111111111");
    Log::Info("app", "crowdburst started");
    // Write takes no level and records a Warning. The channel comes from the text before the
    // colon, here "physics"; a text without such a prefix goes to "general".
    Log::Write("physics: a line without a level");
    Log::Write("no prefix here");
    Log::SetFile("");
    Log::RemoveListener(id);
    Log::SetStderr(true);

    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Debug, "balls|1111111111111111"},
        {LogLevel::Info, "app|crowdburst started"},
        {LogLevel::Warning, "physics|physics: a line without a level"},
        {LogLevel::Warning, "general|no prefix here"}};
    EXPECT_EQ(heard, expected);
    std::ifstream in(dir.File("log.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The file holds formatted lines, so "physics: " appears once here, while the listener above
    // got the entry's text with its prefix still in place.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "debug balls: 1111111111111111", "info app: crowdburst started",
                         "warning physics: a line without a level", "warning general: no prefix here"}));
}

// The names must survive the round trip through LogLevelName and ParseLogLevel. An unknown word
// yields no value instead of falling back to some level.
TEST(Log, LevelNamesReadBack) {
    for (LogLevel level : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug})
        EXPECT_EQ(engine::ParseLogLevel(engine::LogLevelName(level)), level);
    EXPECT_EQ(engine::ParseLogLevel("loud"), std::nullopt);
}

}  // namespace
