#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/gl/FontFace.h"

namespace engine::gl {

// One glyph placed on a page: pixels with y down, and its place in the atlas (pixels).
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 atlasMin, atlasMax;
};

// Reads one code point from UTF-8 at `pos` and moves past it; bytes that do not form a valid
// sequence are skipped one at a time (returns false at the end).
bool NextCodePoint(std::string_view text, size_t& pos, char32_t& codePoint);

// Width of the widest line and height of all lines, in pixels at an em of `pixelSize`.
glm::vec2 MeasureText(FontFace& face, std::string_view text, float pixelSize);

// Lays `text` out inside the rect (top-left `origin`, `size`, pixels, y down) and appends one
// quad per visible glyph. Characters the font lacks take no room and draw nothing.
void LayoutText(FontFace& face, std::string_view text, float pixelSize, glm::vec2 origin, glm::vec2 size,
                TextAlign align, TextVAlign valign, std::vector<GlyphQuad>& out);

}  // namespace engine::gl
