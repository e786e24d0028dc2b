/*
 * Checks how text becomes glyph quads, from decoding UTF-8 bytes to placing lines in a rectangle.
 * The decoder runs over a table of good and broken byte strings. The layout tests share a fixture
 * that loads the fonts, calls LayoutText and folds the resulting quads into one bounding box with
 * a count. They mostly compare such boxes with each other or with the rectangle, so exact metrics
 * of the font are not needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/gl/FontFace.h"
#include "engine/render/gl/TextLayout.h"

namespace {

using namespace engine;
using namespace engine::gl;

struct CodePointCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
};

TEST(NextCodePoint, DecodesUtf8AndSkipsBrokenBytes) {
    // Some strings are split into adjacent literals because a hex escape swallows every hex digit
    // after it: \x80 followed directly by a would be read as the single escape \x80a.
    const CodePointCase cases[] = {
        {"ascii", "Ab 1", {U'A', U'b', U' ', U'1'}},
        {"two bytes", "\xC3\xA4\xC3\xB6", {U'ä', U'ö'}},
        {"three bytes", "\xE2\x82\xAC", {U'€'}},
        {"four bytes", "\xF0\x9F\x98\x80", {U'\U0001F600'}},
        {"stray continuation",
         "\x80"
         "a",
         {U'a'}},
        {"bad lead byte",
         "\xFF"
         "b\xFE",
         {U'b'}},
        {"cut short at the end", "c\xE2\x82", {U'c'}},
        {"lead without continuation",
         "\xC3"
         "d",
         {U'd'}},
        {"empty", "", {}},
    };
    for (const CodePointCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char32_t> got;
        // NextCodePoint moves `pos` forward itself, so each call resumes where the last one
        // stopped.
        size_t pos = 0;
        char32_t cp = 0;
        while (NextCodePoint(c.bytes, pos, cp)) got.push_back(cp);
        EXPECT_EQ(got, c.expected);
        // The input has to be used up even when it ends badly: c followed by two bytes of a
        // three-byte sequence yields just c, yet `pos` ends at 3.
        EXPECT_EQ(pos, c.bytes.size());
    }
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts_.Loaded()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    }
    // Starts inside out, so the first quad sets both corners. With no quads it stays that way, and
    // only `count` means anything.
    struct Box {
        glm::vec2 min{1e9f}, max{-1e9f};
        size_t count = 0;
    };
    Box Layout(const std::string& text, TextAlign align, TextVAlign valign, bool bold = false) {
        std::vector<GlyphQuad> quads;
        LayoutText(fonts_.Face(bold), text, 32.0f, kOrigin, kSize, align, valign, quads);
        Box box;
        for (const GlyphQuad& q : quads) {
            box.min = glm::min(box.min, q.min);
            box.max = glm::max(box.max, q.max);
        }
        box.count = quads.size();
        return box;
    }
    static constexpr glm::vec2 kOrigin{100.0f, 50.0f};
    static constexpr glm::vec2 kSize{400.0f, 200.0f};
    // Has to stay above `fonts_`, which takes it in its constructor: members are built in the
    // order of declaration.
    RenderLog log_{[](std::string_view) {}};
    FontSet fonts_{log_};
};

TEST_F(TextLayoutTest, AlignmentPlacesTheInkInTheRect) {
    const Box left = Layout("Crowd", TextAlign::Left, TextVAlign::Top);
    const Box centre = Layout("Crowd", TextAlign::Center, TextVAlign::Middle);
    const Box right = Layout("Crowd", TextAlign::Right, TextVAlign::Bottom);
    ASSERT_EQ(left.count, 5u);
    EXPECT_NEAR(left.min.x, kOrigin.x, 6.0f);
    EXPECT_NEAR(right.max.x, kOrigin.x + kSize.x, 6.0f);
    // The rect spans x 100 to 500 and y 50 to 250, so centred ink must lie around (300, 150).
    EXPECT_NEAR((centre.min.x + centre.max.x) * 0.5f, kOrigin.x + kSize.x * 0.5f, 4.0f);
    EXPECT_NEAR((centre.min.y + centre.max.y) * 0.5f, kOrigin.y + kSize.y * 0.5f, 8.0f);
    // Quads carry the distance field's margin of 8 atlas pixels (about 5 pixels at this size).
    EXPECT_GE(left.min.y, kOrigin.y - 6.0f);
    EXPECT_LT(left.max.y, kOrigin.y + 40.0f) << "top-aligned text stays near the top";
    EXPECT_LE(right.max.y, kOrigin.y + kSize.y + 6.0f);
    EXPECT_GT(right.min.y, kOrigin.y + kSize.y - 40.0f);
    // The same line, moved: the widths agree.
    EXPECT_NEAR(left.max.x - left.min.x, right.max.x - right.min.x, 0.01f);
}

TEST_F(TextLayoutTest, LinesStackAndSpacesTakeRoomWithoutInk) {
    const Box one = Layout("AB", TextAlign::Left, TextVAlign::Top);
    const Box two = Layout("AB\nAB", TextAlign::Left, TextVAlign::Top);
    const Box spaced = Layout("A  B", TextAlign::Left, TextVAlign::Top);
    EXPECT_EQ(two.count, 4u);
    // The second line adds one line step, which need not equal the height of the ink, hence a
    // factor of 1.8 and not 2.
    EXPECT_GT(two.max.y - two.min.y, 1.8f * (one.max.y - one.min.y));
    // The two spaces produce no quads but still push the B to the right.
    EXPECT_EQ(spaced.count, 2u);
    EXPECT_GT(spaced.max.x - spaced.min.x, one.max.x - one.min.x + 10.0f);

    const glm::vec2 measured = MeasureText(fonts_.Face(false), "AB\nAB", 32.0f);
    const glm::vec2 single = MeasureText(fonts_.Face(false), "AB", 32.0f);
    EXPECT_FLOAT_EQ(measured.x, single.x);
    EXPECT_FLOAT_EQ(measured.y, 2.0f * single.y);
    EXPECT_FLOAT_EQ(MeasureText(fonts_.Face(false), "AB", 64.0f).x, 2.0f * single.x) << "sizes scale";
    // An empty string measures zero both ways; it does not get the height of one line.
    EXPECT_EQ(MeasureText(fonts_.Face(false), "", 32.0f), glm::vec2(0.0f));
}

TEST_F(TextLayoutTest, BoldIsWiderAndMissingGlyphsAreSkipped) {
    const Box regular = Layout("Money 120", TextAlign::Left, TextVAlign::Top);
    const Box bold = Layout("Money 120", TextAlign::Left, TextVAlign::Top, true);
    // The flag passed to Layout picks the bold face from the same font set; text, size and rect
    // are unchanged.
    EXPECT_GT(bold.max.x - bold.min.x, regular.max.x - regular.min.x);
    // A private-use code point no font has: no quad, no room, no crash.
    const Box missing = Layout(
        "A\xEE\x80\x80"
        "B",
        TextAlign::Left, TextVAlign::Top);
    EXPECT_EQ(missing.count, 2u);
}

}  // namespace
