/*
 * Turns code points into distance-field glyphs packed in one growing atlas per face. FontSet
 * starts FreeType, sets the distance spread, then loads the regular and bold faces. Find looks a
 * character up in the slot tables; on a miss, Render has FreeType draw it, Reserve finds it a
 * place in the atlas, and the outcome is remembered either way. Until Load succeeds, Find returns
 * null and Kerning returns 0.
 */
#include "engine/render/gl/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cstring>

#include "engine/render/gl/FontLocator.h"

namespace engine::gl {

FontFace::~FontFace() {
    Close();
}

// Clearing face_ makes a second call do nothing, which FontSet relies on: it closes both faces
// itself, and their destructors call this again afterwards.
void FontFace::Close() {
    if (face_) FT_Done_Face(face_);
    face_ = nullptr;
}

bool FontFace::Load(FT_Library library, const std::string& path, const RenderLog& log) {
    log_ = log;
    if (!library || path.empty() || FT_New_Face(library, path.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        return false;
    }
    FT_Set_Pixel_Sizes(face_, 0, kBaseSize);
    // FreeType gives these metrics in 1/64 pixel, so a raw value of 2880 becomes 45 pixels.
    ascender_ = static_cast<float>(face_->size->metrics.ascender) / 64.0f;
    descender_ = static_cast<float>(face_->size->metrics.descender) / 64.0f;
    lineHeight_ = static_cast<float>(face_->size->metrics.height) / 64.0f;
    atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    return true;
}

// The result points into glyphs_, so a later call that adds a character can invalidate it; use or
// copy it before the next lookup.
const GlyphInfo* FontFace::Find(char32_t codePoint) {
    if (!face_) return nullptr;
    if (codePoint < asciiSlot_.size()) {
        const int slot = asciiSlot_[codePoint];
        if (slot > 0) return &glyphs_[slot - 1];
        if (slot < 0) return nullptr;
    } else if (auto it = otherSlot_.find(codePoint); it != otherSlot_.end()) {
        return it->second > 0 ? &glyphs_[it->second - 1] : nullptr;
    }
    const GlyphInfo* glyph = Render(codePoint);
    // A failure is stored as -1, so the character is not tried again, even when the cause was a
    // full atlas.
    const int slot = glyph ? static_cast<int>(glyph - glyphs_.data()) + 1 : -1;
    if (codePoint < asciiSlot_.size())
        asciiSlot_[codePoint] = slot;
    else
        otherSlot_[codePoint] = slot;
    return glyph;
}

const GlyphInfo* FontFace::Render(char32_t codePoint) {
    const FT_UInt index = FT_Get_Char_Index(face_, codePoint);
    if (index == 0) return nullptr;  // not in this font: skipped
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return nullptr;

    GlyphInfo info;
    FT_GlyphSlot slot = face_->glyph;
    info.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // A space has no contours: it skips the drawing and keeps a zero size, but its advance is
    // still stored so the pen moves.
    const bool hasOutline = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_contours > 0;
    if (hasOutline && FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0 && slot->bitmap.width > 0) {
        const FT_Bitmap& bm = slot->bitmap;
        int x = 0, y = 0;
        if (!Reserve(static_cast<int>(bm.width), static_cast<int>(bm.rows), x, y)) return nullptr;
        for (unsigned row = 0; row < bm.rows; ++row)
            std::memcpy(&atlas_[static_cast<size_t>(y + row) * atlasWidth_ + x], bm.buffer + row * bm.pitch,
                        bm.width);
        info.x = x;
        info.y = y;
        info.width = static_cast<int>(bm.width);
        info.height = static_cast<int>(bm.rows);
        info.left = static_cast<float>(slot->bitmap_left);
        info.top = static_cast<float>(slot->bitmap_top);
        // Raised only when pixels were written, so a blank glyph causes no new GPU copy.
        ++version_;
    }
    // Slots refer to glyphs_ by index, so growing the vector is safe.
    glyphs_.push_back(info);
    return &glyphs_.back();
}

// Packs glyphs left to right on shelves as tall as their tallest glyph, with a one-pixel gap. In a
// 1024-wide atlas a first glyph 40 wide lands at x = 1 and moves shelfX_ to 42. With shelfX_ at
// 970, a glyph 60 wide would need 1031, so it starts a new shelf at x = 1.
bool FontFace::Reserve(int w, int h, int& x, int& y) {
    constexpr int kPad = 1;
    if (w + 2 * kPad > atlasWidth_) return false;
    if (shelfX_ + w + kPad > atlasWidth_) {  // next shelf
        shelfY_ += shelfHeight_ + kPad;
        shelfX_ = kPad;
        shelfHeight_ = 0;
    }
    // From a height of 256, four doublings reach the limit of 4096.
    while (shelfY_ + h + kPad > atlasHeight_) {
        if (atlasHeight_ >= 4096) {
            if (!fullReported_) log_.Line("the glyph atlas is full; further new characters are not drawn");
            fullReported_ = true;
            return false;
        }
        atlasHeight_ *= 2;  // rows keep their place, so glyphs already placed stay valid
        atlas_.resize(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

float FontFace::Kerning(char32_t left, char32_t right) const {
    if (!face_ || !FT_HAS_KERNING(face_)) return 0.0f;
    FT_Vector k{};
    // Unfitted kerning is not rounded to whole pixels: a raw -96 gives -1.5.
    FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right),
                   FT_KERNING_UNFITTED, &k);
    return static_cast<float>(k.x) / 64.0f;
}

FontSet::FontSet(const RenderLog& log) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        log.Line("FreeType does not start; text is not drawn");
        return;
    }
    FT_Int spread = FontFace::kSpread;
    // FreeType has separate distance-field renderers for outlines and for bitmaps; both get the
    // same spread before any glyph is drawn.
    FT_Property_Set(library_, "sdf", "spread", &spread);
    FT_Property_Set(library_, "bsdf", "spread", &spread);
    const std::string regular = LocateFont(false);
    if (!regular_.Load(library_, regular, log)) {
        log.Line("no DejaVu Sans font (install fonts-dejavu-core); text is not drawn");
        // Bold is not tried without the regular face, so Loaded stays false and Face returns the
        // unloaded regular one.
        return;
    }
    const std::string bold = LocateFont(true);
    if (!bold_.Load(library_, bold, log))
        log.Line("no DejaVu Sans Bold font; bold text uses the regular face");
}

FontSet::~FontSet() {
    // Faces belong to the library: close them first.
    regular_.Close();
    bold_.Close();
    if (library_) FT_Done_FreeType(library_);
}

}  // namespace engine::gl
