// The input script format: what parses, and what each bad line says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/InputScript.h"

using namespace engine;

// One text carries the lenient cases together: a comment line, a blank line, leading spaces, a
// capitalised kind, a trailing comment, a CRLF ending, an exponent in a time and a last line with
// no newline. Move and up share the time 0.25, so equal times must pass; only a step backwards is
// refused.
TEST(InputScript, ParsesEventsCommentsAndBlankLines) {
    const ScriptParseResult r = ParseInputScript(
        "# recorded on a phone\n"
        "\n"
        "0     down 0.5 0.6\n"
        "  0.25 Move 0.55 0.65   # dragging\n"
        "0.25  up   1.2 -0.1\n"
        "3     key  escape\r\n"
        "4e0   key  7",
        "s.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.events.size(), 5u);
    EXPECT_EQ(r.events[0].kind, ScriptEvent::Kind::Down);
    EXPECT_EQ(r.events[0].point, glm::vec2(0.5f, 0.6f));
    EXPECT_EQ(r.events[0].line, 3);
    EXPECT_EQ(r.events[1].kind, ScriptEvent::Kind::Move);
    EXPECT_DOUBLE_EQ(r.events[1].time, 0.25);
    EXPECT_EQ(r.events[2].kind, ScriptEvent::Kind::Up);
    EXPECT_EQ(r.events[2].point, glm::vec2(1.2f, -0.1f)) << "points outside the window are allowed";
    EXPECT_EQ(r.events[3].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(r.events[3].key, Key::Escape);
    EXPECT_EQ(r.events[4].key, Key::Digit7);
    EXPECT_DOUBLE_EQ(r.events[4].time, 4.0);
}

// Parsing is all or nothing: in the case where time 2 is followed by time 1, the good first line
// must not leave an event behind.
TEST(InputScript, BadLinesNameFileLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        int line;
        const char* expected;
    };
    // The number cases sit on different limits: 1e39 overflows a float, 1e30 fits one but is past
    // 1000, and 1e999 overflows a double. 0x1p2 is a hexadecimal float that strtod would take as
    // 4, so it checks that plain decimals alone are accepted.
    const Case cases[] = {
        {"1.0 press 0.5 0.5", 1, "expected '<seconds> down|move|up <x> <y>' or '<seconds> key <name>'"},
        {"# c\nsoon down 0.5 0.5", 2, "(the time is not a number)"},
        {"1.0", 1, "expected '<seconds> down|move|up"},
        {"-1 down 0.5 0.5", 1, "expected a time of 0 seconds or more"},
        {"2 down 0.5 0.5\n1 up 0.5 0.5", 2, "expected times in order"},
        {"1 down 0.5", 1, "expected '<seconds> down <x> <y>' with x, y fractions of the window"},
        {"1 move 0.5 left", 1, "expected '<seconds> move <x> <y>'"},
        {"1 up 0.5 0.5 0.5", 1, "expected '<seconds> up <x> <y>'"},
        {"1 down nan 0.5", 1, "expected '<seconds> down <x> <y>'"},
        {"1 move 0.5 1e39", 1, "with x, y fractions of the window (a coordinate is too large"},
        {"1 move 1e30 0.5", 1, "(a coordinate is too large: expected fractions from -1000 to 1000)"},
        {"1 move 0.5 -1.7e308", 1, "(a coordinate is too large: expected fractions from -1000 to 1000)"},
        {"1 down inf 0.5", 1, "expected '<seconds> down <x> <y>'"},
        {"0x1p2 down 0.5 0.5", 1, "(the time is not a number)"},
        {"++1 down 0.5 0.5", 1, "(the time is not a number)"},
        {"1e999 down 0.5 0.5", 1, "(the time is not a number)"},
        {"1.5e down 0.5 0.5", 1, "(the time is not a number)"},
        {"\n\n1 key", 3, "expected '<seconds> key <name>'"},
        {"1 key Shift", 1, "expected a key name"},
        {"1 key P Q", 1, "expected '<seconds> key <name>'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ScriptParseResult r = ParseInputScript(c.text, "dir/play.txt");
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.events.empty());
        const std::string where = "input: dir/play.txt:" + std::to_string(c.line) + ": ";
        // rfind with position 0 can match only at the start, so this is a starts-with test.
        EXPECT_EQ(r.error.rfind(where, 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(", got '"), std::string::npos) << r.error;
    }
}

TEST(InputScript, AByteOrderMarkAtTheStartIsSkippedAsInContentFiles) {
    // The mark is a literal of its own because a hex escape takes in every hex digit after it:
    // joined up, \xBF1 would be read as one escape.
    const ScriptParseResult r = ParseInputScript(
        "\xEF\xBB\xBF"
        "1 down 0.5 0.5\n2 up 1000 -1000\n",
        "bom.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[1].point, glm::vec2(1000.0f, -1000.0f)) << "the farthest point allowed";
}

TEST(InputScript, FormattedLinesParseBackToTheSameEvents) {
    // Times must rise through the list, since the parser refuses a line earlier than the one
    // before it.
    std::vector<ScriptEvent> events(4);
    events[0] = {1.0 / 60.0, ScriptEvent::Kind::Down, {0.123456f, 0.9f}, Key::None, 0};
    events[1] = {2.5, ScriptEvent::Kind::Up, {-0.25f, 1.5f}, Key::None, 0};
    events[2] = {3.0, ScriptEvent::Kind::Key, {0, 0}, Key::F12, 0};
    // Far beyond any run, and the farthest points outside the window: long lines, still read back whole.
    events[3] = {1e20, ScriptEvent::Kind::Move, {1000.0f, -1000.0f}, Key::None, 0};
    std::string text;
    for (const ScriptEvent& e : events) text += FormatScriptEvent(e) + "\n";
    const ScriptParseResult r = ParseInputScript(text, "round.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        // Doubles near 1e20 lie 16384 apart, so for the last event this tolerance demands the
        // exact value.
        EXPECT_NEAR(r.events[i].time, events[i].time, 1e-6);
        EXPECT_EQ(r.events[i].kind, events[i].kind);
        // The tolerance is absolute up to 1 and relative above it: 1e-5 for 0.123456, 1e-2 for
        // 1000.
        EXPECT_NEAR(r.events[i].point.x, events[i].point.x,
                    1e-5f * std::max(1.0f, std::abs(events[i].point.x)));
        EXPECT_NEAR(r.events[i].point.y, events[i].point.y,
                    1e-5f * std::max(1.0f, std::abs(events[i].point.y)));
        EXPECT_EQ(r.events[i].key, events[i].key);
    }
}
