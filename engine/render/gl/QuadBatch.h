#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/DynamicBuffer.h"
#include "engine/render/gl/FontFace.h"
#include "engine/render/gl/FrameContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/TextureStore.h"

namespace engine::gl {

// Coloured, textured quads and signed-distance-field glyphs in one vertex stream with one
// shader, so UI images and texts interleave in their own order and a new draw call is needed only
// when the sprite changes. Serves the UI (pixels, y down) and the 3-D labels (world space).
class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    bool Init(const char* prefix, const RenderLog& log);

    // Everything added since the last Draw is drawn by the next one.
    void Clear();
    // A sprite quad with corners p00 (top-left), p10, p01, p11 and uvs at those corners.
    // `radialFill` >= 0 shows only that fraction of a clockwise turn from 12 o'clock.
    // `local` are the corners' places in the whole element (0..1, for the radial fill); by default
    // the quad is the whole element.
    void AddImage(unsigned texture, const glm::vec3 corners[4], const glm::vec2 uvs[4],
                  const glm::vec4& color, float radialFill, const glm::vec2* local = nullptr);
    // A glyph of `face` (bold or regular) with its corners as above and its atlas rect in pixels.
    void AddGlyph(bool bold, const glm::vec3 corners[4], glm::vec2 atlasMin, glm::vec2 atlasMax,
                  const glm::vec4& color, const glm::vec4& outlineColor, float outline);

    // Updates the glyph atlases if they changed, then draws with `matrix` (blend state is set by the
    // caller: depth test on for labels, off for the UI).
    void Draw(const glm::mat4& matrix, FontSet& fonts, unsigned whiteTexture, RenderStats& stats);

private:
    struct Vertex {
        float position[3];
        float uv[2];       // normalized for sprites; atlas pixels for glyphs
        float color[4];    // premultiplied
        float outline[4];  // premultiplied outline colour (glyphs)
        float extra[4];    // kind (0 sprite, 1 regular glyph, 2 bold glyph), radial fill or outline width,
                           // local uv
    };
    struct Run {
        size_t first = 0, count = 0;
        int texture = -1;  // -1: any (glyphs only so far)
    };
    void Push(const glm::vec3 corners[4], const glm::vec2 uvs[4], const glm::vec4& color,
              const glm::vec4& outline, const glm::vec4& extra, int texture, const glm::vec2* local);
    void SyncAtlas(FontFace& face, int slot);

    GlProgram program_;
    unsigned vao_ = 0;
    unsigned atlas_[2] = {0, 0};
    unsigned long long atlasVersion_[2] = {0, 0};
    int atlasHeight_[2] = {0, 0};
    DynamicBuffer vertices_;
    std::vector<Vertex> data_;
    std::vector<Run> runs_;
};

}  // namespace engine::gl
