/*
 * Turns UTF-8 text into line measurements and positioned glyph quads. MeasureText and LayoutText
 * both split the text with ForEachLine and take widths from LineWidth, so measured and drawn text
 * agree. Glyph metrics are in the font's base size, and each function scales them to the requested
 * pixel size. Decoding goes through NextCodePoint, which advances the caller's position.
 */
#include "engine/render/gl/TextLayout.h"

#include <algorithm>

namespace engine::gl {

// The lead byte tells how many continuation bytes follow, and each adds six bits: C3 A9 starts as
// 3, then (3 << 6) | 0x29 gives 0xE9. On false, codePoint is left untouched.
bool NextCodePoint(std::string_view text, size_t& pos, char32_t& codePoint) {
    while (pos < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[pos]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            extra = 1;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            extra = 2;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            extra = 3;
        } else {
            ++pos;  // a stray continuation or invalid lead byte
            continue;
        }
        if (pos + extra >= text.size() && extra > 0) {
            ++pos;  // cut short at the end
            continue;
        }
        bool ok = true;
        for (int i = 1; i <= extra; ++i) {
            const auto b = static_cast<unsigned char>(text[pos + i]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            // Step over the lead byte alone, since the byte that broke the sequence may start a
            // character: C3 41 still yields 'A'.
            ++pos;
            continue;
        }
        pos += extra + 1;
        codePoint = cp;
        return true;
    }
    return false;
}

namespace {

// Advance width of one line (up to '\n' or the end) in base pixels.
float LineWidth(FontFace& face, std::string_view line) {
    float width = 0.0f;
    char32_t prev = 0;
    size_t pos = 0;
    char32_t cp = 0;
    while (NextCodePoint(line, pos, cp)) {
        const GlyphInfo* g = face.Find(cp);
        // prev is kept, so kerning applies between the glyphs on either side of a missing one.
        if (!g) continue;
        if (prev) width += face.Kerning(prev, cp);
        width += g->advance;
        prev = cp;
    }
    return width;
}

template <class Fn>
void ForEachLine(std::string_view text, Fn fn) {
    size_t start = 0;
    int index = 0;
    while (true) {
        // A trailing newline yields a final empty line: "a\n" calls fn twice. Empty text would
        // still call it once, which is why the callers return early.
        const size_t end = text.find('\n', start);
        fn(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), index++);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace

glm::vec2 MeasureText(FontFace& face, std::string_view text, float pixelSize) {
    if (!face.Loaded() || text.empty()) return glm::vec2(0.0f);
    const float scale = pixelSize / FontFace::kBaseSize;
    float width = 0.0f;
    int lines = 0;
    ForEachLine(text, [&](std::string_view line, int) {
        width = std::max(width, LineWidth(face, line));
        ++lines;
    });
    return glm::vec2(width, face.LineHeight() * lines) * scale;
}

void LayoutText(FontFace& face, std::string_view text, float pixelSize, glm::vec2 origin, glm::vec2 size,
                TextAlign align, TextVAlign valign, std::vector<GlyphQuad>& out) {
    if (!face.Loaded() || text.empty() || pixelSize <= 0.0f) return;
    const float scale = pixelSize / FontFace::kBaseSize;
    int lines = 0;
    // Lines are counted first because middle and bottom alignment need the block's height before
    // any glyph is placed.
    ForEachLine(text, [&](std::string_view, int) { ++lines; });
    const float lineHeight = face.LineHeight() * scale;
    const float blockHeight = lineHeight * lines;
    float top = origin.y;
    // A block taller than the rect sticks out equally at both ends: height 30 in 20 starts 5 above
    // the origin.
    if (valign == TextVAlign::Middle) top += (size.y - blockHeight) * 0.5f;
    if (valign == TextVAlign::Bottom) top += size.y - blockHeight;
    // Keep the block's line spacing even, but centre the glyphs' ascent and descent within a line.
    const float lineGap = lineHeight - (face.Ascender() - face.Descender()) * scale;

    ForEachLine(text, [&](std::string_view line, int index) {
        const float width = LineWidth(face, line) * scale;
        float penX = origin.x;
        if (align == TextAlign::Center) penX += (size.x - width) * 0.5f;
        if (align == TextAlign::Right) penX += size.x - width;
        // With a scaled line height of 30, ascender 20 and descender -6, the gap is 4 and the
        // first baseline lies 22 below top.
        const float baseline = top + index * lineHeight + lineGap * 0.5f + face.Ascender() * scale;
        char32_t prev = 0;
        size_t pos = 0;
        char32_t cp = 0;
        while (NextCodePoint(line, pos, cp)) {
            const GlyphInfo* g = face.Find(cp);
            if (!g) continue;
            if (prev) penX += face.Kerning(prev, cp) * scale;
            prev = cp;
            // Glyphs without a bitmap, such as a space, add no quad but still move the pen.
            if (g->width > 0) {
                GlyphQuad q;
                // top measures upward from the baseline while y runs down, hence the subtraction.
                q.min = glm::vec2(penX + g->left * scale, baseline - g->top * scale);
                q.max = q.min + glm::vec2(g->width, g->height) * scale;
                q.atlasMin = glm::vec2(g->x, g->y);
                q.atlasMax = glm::vec2(g->x + g->width, g->y + g->height);
                out.push_back(q);
            }
            penX += g->advance * scale;
        }
    });
}

}  // namespace engine::gl
