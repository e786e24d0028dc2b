/*
 * Creates the offscreen buffers and moves the finished picture out of them. Resize comes first and
 * fixes the size and sample count that the other calls use. A frame then goes through
 * BindForScene, the drawing, Resolve, and BlitToWindow or Read, which both take the picture from
 * resolveFbo_. With a single sample the scene is drawn straight into that framebuffer and Resolve
 * has nothing to do.
 */
#include "engine/render/gl/RenderTarget.h"

#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <cstring>

namespace engine::gl {

RenderTarget::~RenderTarget() {
    Release();
}

// Handles of 0 are skipped, so this works before the first Resize, after a single-sample one that
// made no sceneFbo_ or sceneColor_, and twice in a row. Zeroing them at the end keeps that true.
void RenderTarget::Release() {
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    const GLuint rbs[] = {sceneColor_, sceneDepth_, resolveColor_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    sceneFbo_ = sceneColor_ = sceneDepth_ = resolveFbo_ = resolveColor_ = 0;
}

bool RenderTarget::Resize(int width, int height, int samples) {
    Release();
    // Never more than the driver can hold, nor more than any screen needs: an absurd window size
    // must not exhaust memory.
    GLint maxSize = kMaxSide, viewport[2] = {kMaxSide, kMaxSide};
    // Both variables start at kMaxSide, so a query that writes nothing still leaves a usable
    // limit.
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // A width of 0 becomes 1 and 20000 becomes at most 8192, so the real size can differ from the
    // requested one; Width() and Height() tell it.
    width_ =
        std::clamp(width, 1, std::min({kMaxSide, static_cast<int>(maxSize), static_cast<int>(viewport[0])}));
    height_ =
        std::clamp(height, 1, std::min({kMaxSide, static_cast<int>(maxSize), static_cast<int>(viewport[1])}));
    // The storage calls below use the parameters, so they must take the clamped values to agree
    // with the members.
    width = width_;
    height = height_;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));

    // The resolved picture.
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);

    // The scene buffers; without multisampling the depth buffer joins the resolved picture.
    if (samples_ > 1) {
        glGenRenderbuffers(1, &sceneColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        // Colour and depth need the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenFramebuffers(1, &sceneFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    }
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    if (samples_ > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    // The framebuffer still bound here is sceneFbo_ with multisampling and resolveFbo_ without, so
    // depth lands on the one the scene is drawn into.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);

    // Checks the framebuffer bound at this point, the one BindForScene will choose, so it has to
    // precede the next bind.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Until the first frame is drawn the picture is plain black rather than whatever memory held.
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void RenderTarget::BindForScene() {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? sceneFbo_ : resolveFbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() {
    if (samples_ <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // GL wants equal source and destination rectangles when it resolves samples, so any scaling is
    // left to BlitToWindow.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BlitToWindow(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes are copied pixel for pixel; otherwise linear filtering smooths the stretch. The
    // proportions are not kept, as the picture fills the whole window.
    const bool same = windowWidth == width_ && windowHeight == height_;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the resolved picture, so with multisampling Resolve must have run since the last drawing.
ImageData RenderTarget::Read() const {
    ImageData image(width_, height_);
    if (image.Empty()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom; pictures start at the top.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps each row with its mirror up to the middle: with 5 rows, 0 and 4 swap, then 1 and 3,
    // and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = image.pixels.data() + y * row;
        std::uint8_t* b = image.pixels.data() + (height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return image;
}

}  // namespace engine::gl
