#pragma once

#include "engine/render/ImageData.h"

namespace engine::gl {

// The framebuffers the scene is drawn into: a multisampled colour + depth pair, resolved into a
// plain colour buffer that is read back or shown in the window. Drawing offscreen the same way
// in every mode keeps windowed and headless pictures alike.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    static constexpr int kMaxSide = 8192;  // pixels

    // (Re)creates the buffers; `samples` is clamped to what the driver offers, each side to
    // 1..kMaxSide (and the driver's limit).
    bool Resize(int width, int height, int samples);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }

    void BindForScene();
    void Resolve();
    void BlitToWindow(int windowWidth, int windowHeight);
    ImageData Read() const;

private:
    void Release();

    int width_ = 0, height_ = 0, samples_ = 1;
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // multisampled (when samples_ > 1)
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
};

}  // namespace engine::gl
