/*
 * Collects quads on the CPU and draws them in the order they were added. AddImage and AddGlyph
 * both end in Push, which appends six vertices to data_ and extends or opens a run in runs_; Draw
 * refreshes the glyph atlases, uploads the vertices and issues one draw call per run. Init must
 * have succeeded before Draw. Draw leaves the collected quads in place, so Clear has to be called
 * before the next batch is built.
 */
#include "engine/render/gl/QuadBatch.h"

#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {
namespace {

// Push writes the same colour, outline, kind and fill or width to all six vertices, so these stay
// constant across a quad; only vUv and vExtra.zw really vary. Interpolation may still disturb the
// last bits, which is why the fragment shader rounds the kind with + 0.5 before the cast.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aExtra;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vExtra;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vExtra = aExtra;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Glyph atlases hold signed distances: 0.5 on the outline, 1/16 per atlas pixel (the spread is
// 8 pixels each way), larger inside. Coverage comes from the distance in screen pixels, so text is
// sharp at any size and angle.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vExtra;
uniform sampler2D uSprite;
uniform sampler2D uAtlas0;
uniform sampler2D uAtlas1;
uniform vec2 uAtlasSize0;
uniform vec2 uAtlasSize1;
out vec4 fragColor;

const float kPi2 = 6.28318531;

void main() {
    // Everything with derivatives is computed before branching.
    vec4 sprite = texture(uSprite, vUv);
    float d0 = texture(uAtlas0, vUv / uAtlasSize0).r;
    float d1 = texture(uAtlas1, vUv / uAtlasSize1).r;
    float texelsPerPixel = max(length(vec2(length(dFdx(vUv)), length(dFdy(vUv)))) * 0.70710678, 1e-4);
    vec2 local = vExtra.zw - 0.5;
    float turn = atan(local.x, -local.y) / kPi2;
    turn = turn < 0.0 ? turn + 1.0 : turn;
    float turnWidth = max(fwidth(turn), 1e-5);

    int kind = int(vExtra.x + 0.5);
    if (kind == 0) {
        vec4 c = sprite * vColor;
        if (vExtra.y >= 0.0 && vExtra.y < 1.0) {
            // Across the seam at 12 o'clock the turn jumps from 1 to 0: no smoothing there.
            float w = turnWidth > 0.5 ? 1e-5 : turnWidth;
            c *= clamp((vExtra.y - turn) / w + 0.5, 0.0, 1.0);
        }
        fragColor = c;
    } else {
        float sd = (kind == 1 ? d0 : d1) - 0.5;
        float perPixel = 16.0 / texelsPerPixel;
        float fill = clamp(sd * perPixel + 0.5, 0.0, 1.0);
        float ring = clamp((sd + vExtra.y) * perPixel + 0.5, 0.0, 1.0);
        fragColor = vColor * fill + vOutline * ring * (1.0 - vColor.a * fill);
    }
}
)";

void Put(float* dst, const glm::vec4& v) {
    dst[0] = v.x;
    dst[1] = v.y;
    dst[2] = v.z;
    dst[3] = v.w;
}
// (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5). Clamping before the multiplication keeps each
// channel at or below alpha, which the shader's sum of fill and outline depends on.
glm::vec4 Premultiply(const glm::vec4& c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return glm::vec4(glm::clamp(glm::vec3(c), 0.0f, 1.0f) * a, a);
}

}  // namespace

QuadBatch::QuadBatch() : vertices_(GL_ARRAY_BUFFER) {}

QuadBatch::~QuadBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (unsigned& t : atlas_)
        if (t) glDeleteTextures(1, &t);
}

bool QuadBatch::Init(const char* prefix, const RenderLog& log) {
    // On failure nothing further is created: vao_ and atlas_ stay 0 and the destructor skips them.
    if (!program_.Build("text and image", prefix, kVertex, kFragment, log)) return false;
    program_.Use();
    // These units must match the glActiveTexture calls in Draw: sprite 0, regular atlas 1, bold
    // atlas 2.
    program_.Set("uSprite", 0);
    program_.Set("uAtlas0", 1);
    program_.Set("uAtlas1", 2);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // Each attribute pointer below captures the array buffer bound at that moment, so vertices_
    // has to be bound first.
    vertices_.Bind();
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, extra)));
    glBindVertexArray(0);
    glGenTextures(2, atlas_);
    for (unsigned t : atlas_) {
        glBindTexture(GL_TEXTURE_2D, t);
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete. Linear filtering also interpolates the distances between atlas pixels, which
        // keeps glyph edges smooth when enlarged.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void QuadBatch::Clear() {
    data_.clear();
    runs_.clear();
}

void QuadBatch::Push(const glm::vec3 corners[4], const glm::vec2 uvs[4], const glm::vec4& color,
                     const glm::vec4& outline, const glm::vec4& extra, int texture, const glm::vec2* local) {
    // Two triangles: 00 10 01, 01 10 11.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 1, 3};
    // In the same corner order as `corners` and `uvs`: top-left, top-right, bottom-left,
    // bottom-right.
    static constexpr float kLocal[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // A new run is needed only when the current run and the new quad both name a texture and the
    // two differ. Glyphs pass -1 and join whatever run is open; a run begun by glyphs takes on the
    // first sprite texture that follows, which glyphs don't mind because their branch ignores the
    // sprite sample. Glyph, sprite 5, glyph, sprite 5, sprite 7 gives two runs: 24 vertices with
    // texture 5, then 6 with texture 7.
    if (runs_.empty() || (texture >= 0 && runs_.back().texture >= 0 && runs_.back().texture != texture))
        runs_.push_back(Run{data_.size(), 0, texture});
    Run& run = runs_.back();
    if (texture >= 0) run.texture = texture;
    for (int i : kOrder) {
        Vertex v;
        v.position[0] = corners[i].x;
        v.position[1] = corners[i].y;
        v.position[2] = corners[i].z;
        v.uv[0] = uvs[i].x;
        v.uv[1] = uvs[i].y;
        Put(v.color, color);
        Put(v.outline, outline);
        const glm::vec2 place = local ? local[i] : glm::vec2(kLocal[i][0], kLocal[i][1]);
        Put(v.extra, glm::vec4(extra.x, extra.y, place.x, place.y));
        data_.push_back(v);
    }
    run.count += 6;
}

void QuadBatch::AddImage(unsigned texture, const glm::vec3 corners[4], const glm::vec2 uvs[4],
                         const glm::vec4& color, float radialFill, const glm::vec2* local) {
    // Kind 0 picks the sprite branch. A radialFill below 0, or of 1 and more, skips the shader's
    // mask; 0.25 shows the quarter from 12 to 3 o'clock. The two trailing zeros are placeholders,
    // since Push fills in the local position.
    Push(corners, uvs, Premultiply(color), glm::vec4(0.0f), glm::vec4(0.0f, radialFill, 0, 0),
         static_cast<int>(texture), local);
}

void QuadBatch::AddGlyph(bool bold, const glm::vec3 corners[4], glm::vec2 atlasMin, glm::vec2 atlasMax,
                         const glm::vec4& color, const glm::vec4& outlineColor, float outline) {
    // Kept in atlas pixels: the shader derives the atlas pixels per screen pixel from them, and
    // the division by the atlas size can wait until Draw, which reads the current size.
    const glm::vec2 uvs[4] = {atlasMin, {atlasMax.x, atlasMin.y}, {atlasMin.x, atlasMax.y}, atlasMax};
    // Outline width: a fraction of the em (kBaseSize atlas pixels) in distance units (1/16 per pixel).
    const float width = std::clamp(outline, 0.0f, 0.15f) * FontFace::kBaseSize / (2.0f * FontFace::kSpread);
    // Zero width alone would not hide the outline: the ring would then equal the fill, and its
    // colour would show through at soft edges and under translucent text. A transparent ring
    // colour removes it.
    const glm::vec4 ring = outline > 0.0f ? Premultiply(outlineColor) : glm::vec4(0.0f);
    Push(corners, uvs, Premultiply(color), ring, glm::vec4(bold ? 2.0f : 1.0f, width, 0, 0), -1, nullptr);
}

void QuadBatch::SyncAtlas(FontFace& face, int slot) {
    // The atlas is uploaded only when its version differs from the one this slot last received.
    if (!face.Loaded() || atlasVersion_[slot] == face.AtlasVersion()) return;
    atlasVersion_[slot] = face.AtlasVersion();
    atlasHeight_[slot] = face.AtlasHeight();
    glBindTexture(GL_TEXTURE_2D, atlas_[slot]);
    // Texels are single bytes. With GL's default alignment of 4, a width of 510 would be read as
    // rows of 512 and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, face.AtlasWidth(), face.AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 face.AtlasPixels().data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

void QuadBatch::Draw(const glm::mat4& matrix, FontSet& fonts, unsigned whiteTexture, RenderStats& stats) {
    // Skipping the atlas sync here loses nothing, as the version check catches up at the next draw
    // that has quads.
    if (data_.empty()) return;
    FontFace& regular = fonts.Face(false);
    FontFace& bold = fonts.Face(true);
    // SyncAtlas binds and then unbinds on whichever texture unit is active, so both calls must
    // come before the units are set up below.
    SyncAtlas(regular, 0);
    SyncAtlas(bold, 1);
    vertices_.Upload(data_.data(), data_.size() * sizeof(Vertex));
    program_.Use();
    program_.Set("uMatrix", matrix);
    // The shader divides by this size; the minimum of 1 avoids a zero height.
    program_.Set("uAtlasSize0", glm::vec2(regular.AtlasWidth(), std::max(regular.AtlasHeight(), 1)));
    program_.Set("uAtlasSize1", glm::vec2(bold.AtlasWidth(), std::max(bold.AtlasHeight(), 1)));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_[0]);
    glActiveTexture(GL_TEXTURE2);
    // Without a separate bold face both slots read the regular atlas.
    glBindTexture(GL_TEXTURE_2D, &bold == &regular ? atlas_[0] : atlas_[1]);
    glActiveTexture(GL_TEXTURE0);
    // A run keeps texture -1 only when the whole batch holds no sprite. The shader samples uSprite
    // for glyphs too, so something valid has to be bound.
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glBindVertexArray(vao_);
    for (const Run& run : runs_) {
        if (run.texture >= 0) glBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(run.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        // An instance here is one quad of six vertices: a run of 24 adds 4 instances and 8
        // triangles.
        stats.instances += static_cast<int>(run.count / 6);
        stats.triangles += static_cast<int>(run.count / 3);
    }
    glBindVertexArray(0);
}

}  // namespace engine::gl
