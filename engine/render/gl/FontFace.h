#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/RenderLog.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine::gl {

// One glyph in the atlas. Sizes are pixels at the face's base size.
struct GlyphInfo {
    int x = 0, y = 0, width = 0, height = 0;  // place in the atlas (0 size: nothing to draw, e.g. space)
    float left = 0, top = 0;                  // bitmap offset from the pen, y up
    float advance = 0;
};

// A font face and its glyph atlas: glyphs are rendered once, when first used, as signed distance
// fields, so one atlas serves every text size and gives outlines for free. A one-channel picture
// 1024 wide that grows in height as glyphs are added (up to 4096).
class FontFace {
public:
    static constexpr int kBaseSize = 48;  // pixels per em in the atlas
    static constexpr int kSpread = 8;     // pixels of distance on each side of an outline

    FontFace() = default;
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Load(FT_LibraryRec_* library, const std::string& path, const RenderLog& log);
    void Close();
    bool Loaded() const { return face_ != nullptr; }

    // The glyph for a code point, rendering it on first use; nullptr when the font has none
    // (those are skipped when drawing) or the atlas is full.
    const GlyphInfo* Find(char32_t codePoint);
    float Kerning(char32_t left, char32_t right) const;  // base pixels

    float Ascender() const { return ascender_; }    // base pixels, above the baseline
    float Descender() const { return descender_; }  // base pixels, negative: below
    float LineHeight() const { return lineHeight_; }

    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    const std::vector<std::uint8_t>& AtlasPixels() const { return atlas_; }
    // Goes up whenever the atlas picture changes, so the GPU copy knows when to update.
    std::uint64_t AtlasVersion() const { return version_; }

private:
    const GlyphInfo* Render(char32_t codePoint);
    bool Reserve(int w, int h, int& x, int& y);

    FT_FaceRec_* face_ = nullptr;
    RenderLog log_;
    float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
    std::array<int, 128> asciiSlot_{};  // index + 1 into glyphs_, 0 unknown, -1 missing
    std::unordered_map<char32_t, int> otherSlot_;
    std::vector<GlyphInfo> glyphs_;
    int atlasWidth_ = 1024, atlasHeight_ = 256;
    std::vector<std::uint8_t> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool fullReported_ = false;
    std::uint64_t version_ = 1;
};

// FreeType and the two faces the game uses: DejaVu Sans and DejaVu Sans Bold.
class FontSet {
public:
    explicit FontSet(const RenderLog& log);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    FontFace& Face(bool bold) { return bold && bold_.Loaded() ? bold_ : regular_; }
    bool Loaded() const { return regular_.Loaded(); }

private:
    FT_LibraryRec_* library_ = nullptr;
    FontFace regular_, bold_;
};

}  // namespace engine::gl
