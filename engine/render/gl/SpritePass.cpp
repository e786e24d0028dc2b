/*
 * Draws shadows, images and particles as instanced quads that share one shader and one four-corner
 * strip. Each public draw method refills data_ and runTextures_ in step, one entry per quad, and
 * hands them to Flush. Flush uploads the instances, sets the blend and depth state, and issues one
 * call per run of neighbours with equal textures. Init must have succeeded before anything is
 * drawn. Colours are premultiplied from the instance data through to the blend function.
 */
#include "engine/render/gl/SpritePass.h"

#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {

// The axes span the full quad because corners reach only 0.5 from the centre. V is flipped: the
// bottom-left corner gets (0,1) and the top-left (0,0), so the first image row shows at the top.
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;  // -0.5..0.5
layout(location = 1) in vec4 aCenter;
layout(location = 2) in vec4 aAxisX;
layout(location = 3) in vec4 aAxisY;
layout(location = 4) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vec3 p = aCenter.xyz + aAxisX.xyz * aCorner.x + aAxisY.xyz * aCorner.y;
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    vLocal = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// The shadow fade scales all four channels, since vColor is premultiplied. It is full up to r =
// 0.3, half at 0.65 and zero from 1.0, so the quad's corners at r = 1.41 stay clear.
const char* kFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uShadow;
out vec4 fragColor;
void main() {
    if (uShadow != 0) {
        // A soft disc: dark in the middle, fading smoothly to nothing at the rim.
        float r = length(vLocal);
        float a = 1.0 - smoothstep(0.3, 1.0, r);
        fragColor = vColor * a;
    } else {
        fragColor = texture(uTexture, vUv) * vColor;
    }
}
)";

void Set(float* dst, const glm::vec3& v, float w = 0.0f) {
    dst[0] = v.x;
    dst[1] = v.y;
    dst[2] = v.z;
    dst[3] = w;
}
// Turns (1, 0.5, 0, 0.5) into (0.5, 0.25, 0, 0.5). Colour is clamped before the multiply, so no
// channel can exceed alpha.
void Premultiplied(float* dst, const glm::vec4& c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    Set(dst, glm::clamp(glm::vec3(c), 0.0f, 1.0f) * a, a);
}

}  // namespace

SpritePass::SpritePass() : instances_(GL_ARRAY_BUFFER) {}

SpritePass::~SpritePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (corners_) glDeleteBuffers(1, &corners_);
}

bool SpritePass::Init(const char* prefix, const RenderLog& log) {
    if (!program_.Build("sprite", prefix, kVertex, kFragment, log)) return false;
    program_.Use();
    program_.Set("uTexture", 0);
    // Strip order: bottom left, bottom right, top left, top right.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer must
    // replace the corner buffer before the loop.
    instances_.Bind();
    for (int slot = 0; slot < 4; ++slot) {
        const GLuint location = 1 + slot;
        glEnableVertexAttribArray(location);
        // Slots 0 to 3 are center, axisX, axisY and color at byte offsets 0, 16, 32 and 48.
        // Reordering the fields of Instance would break this and the same arithmetic in Flush.
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(slot * 4 * sizeof(float)));
        // Advance once per quad rather than once per corner.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return true;
}

void SpritePass::DrawShadows(const FrameContext& frame) {
    data_.clear();
    runTextures_.clear();
    // A cool, dark tint rather than black keeps shadows soft on bright grounds.
    const glm::vec3 tint(0.10f, 0.12f, 0.22f);
    for (const BlobShadow& s : frame.list->shadows) {
        if (s.radius <= 0.0f || s.opacity <= 0.0f) continue;
        Instance d;
        // Lifted slightly so the disc does not coincide with the ground under it.
        Set(d.center, s.position + glm::vec3(0, 0.01f, 0), 1.0f);
        // Full diameter: a radius of 1.5 gives an axis of 3, and the corners at 0.5 reach back to
        // 1.5.
        Set(d.axisX, glm::vec3(2.0f * s.radius, 0, 0));
        Set(d.axisY, glm::vec3(0, 0, 2.0f * s.radius));
        Premultiplied(d.color, glm::vec4(tint, std::min(s.opacity, 1.0f)));
        data_.push_back(d);
        // The shadow branch samples no texture, and equal zeros make all the shadows a single run.
        runTextures_.push_back(0);
    }
    Flush(frame, true);
}

void SpritePass::DrawImages(const FrameContext& frame, const TextureStore& textures) {
    data_.clear();
    runTextures_.clear();
    for (const WorldImage& image : frame.list->images) {
        if (image.color.a <= 0.0f) continue;
        Instance d;
        // Column 3 of the matrix is the position; columns 0 and 1 carry the quad's directions and
        // size, so scale and rotation come along.
        Set(d.center, glm::vec3(image.world[3]), 1.0f);
        Set(d.axisX, glm::vec3(image.world[0]));
        Set(d.axisY, glm::vec3(image.world[1]));
        Premultiplied(d.color, image.color);
        data_.push_back(d);
        // Without a live sprite the white texture leaves just the tint colour.
        runTextures_.push_back(textures.Resolve(image.sprite, textures.White()));
    }
    Flush(frame, false);
}

void SpritePass::DrawParticles(const FrameContext& frame, const TextureStore& textures) {
    data_.clear();
    runTextures_.clear();
    for (const Particle& p : frame.list->particles) {
        if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
        const float angle = glm::radians(p.rotation);
        const float c = std::cos(angle), s = std::sin(angle);
        // Clockwise on screen for a positive angle.
        const glm::vec3 right = (frame.cameraRight * c - frame.cameraUp * s) * p.size;
        // At 90 degrees right becomes -cameraUp and up becomes cameraRight, so the two stay
        // perpendicular and of length p.size.
        const glm::vec3 up = (frame.cameraRight * s + frame.cameraUp * c) * p.size;
        Instance d;
        Set(d.center, p.position, 1.0f);
        Set(d.axisX, right);
        Set(d.axisY, up);
        Premultiplied(d.color, p.color);
        data_.push_back(d);
        runTextures_.push_back(textures.Resolve(p.sprite, textures.SoftDot()));
    }
    Flush(frame, false);
}

void SpritePass::Flush(const FrameContext& frame, bool shadow) {
    if (data_.empty()) return;
    instances_.Upload(data_.data(), data_.size() * sizeof(Instance));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Source colour is already multiplied by alpha, hence GL_ONE; the usual source alpha factor
    // would darken edges twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows and ground decals lie on the ground: pull them forward a little against z-fighting.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    program_.Use();
    program_.Set("uViewProjection", frame.viewProjection);
    program_.Set("uShadow", shadow ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Only neighbours are merged: textures A A B A take three calls, because sorting them would
    // change which quad covers which.
    for (size_t start = 0; start < data_.size();) {
        size_t end = start + 1;
        while (end < data_.size() && runTextures_[end] == runTextures_[start]) ++end;
        glBindTexture(GL_TEXTURE_2D, runTextures_[start]);
        instances_.Bind();
        // The draw call counts instances from 0, so the run's start goes into the pointers
        // instead: a run starting at instance 10 begins at byte 640.
        for (int slot = 0; slot < 4; ++slot)
            glVertexAttribPointer(
                1 + slot, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<void*>(start * sizeof(Instance) + slot * 4 * sizeof(float)));
        const auto count = static_cast<GLsizei>(end - start);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
        ++frame.stats->drawCalls;
        frame.stats->instances += count;
        frame.stats->triangles += 2 * count;
        start = end;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // glClear obeys the depth mask, so leaving it off would also stop a later depth clear.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
