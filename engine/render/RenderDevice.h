#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/ImageData.h"
#include "engine/render/MeshData.h"

struct SDL_Window;

namespace engine {

namespace gl {
class GlRenderer;
}

struct RenderDeviceOptions {
    int width = 540;        // pixels
    int height = 960;       // pixels
    bool headless = false;  // true: SDL's offscreen driver, no window on screen
    std::string title = "Crowdburst";
    bool vsync = true;       // windowed only
    int msaa = 4;            // samples per pixel for the scene (1 = none)
    bool forceGles = false;  // skip desktop OpenGL and take the OpenGL ES 3.0 path (for testing it)
    // Where the device's own messages go (each a whole line starting with "render: ");
    // stderr when empty.
    std::function<void(std::string_view)> log;
};

// What the last Render call did.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // meshes, shadows, images, particles, glyphs and UI quads drawn
    int triangles = 0;
};

// The OpenGL drawing layer: a window (or an offscreen surface), meshes and textures on the GPU,
// and one call that draws a whole DrawList in this order: sky, opaque meshes, blob shadows,
// transparent meshes, world images, particles, 3-D text, UI. Meshes are drawn instanced, one call per mesh
// and deformer kind, so the number of draw calls does not grow with the number of instances.
class RenderDevice {
public:
    // Opens the window or surface and an OpenGL 3.3 core context (OpenGL ES 3.0 as a fallback).
    // Returns nullptr, after one "render: ..." line saying why, when that is not possible.
    static std::unique_ptr<RenderDevice> Create(const RenderDeviceOptions& options = {});
    // The device for runs without drawing: no window, no GL. Every call is accepted and does
    // nothing; meshes and textures still get fresh ids, so callers need no special case.
    static std::unique_ptr<RenderDevice> CreateNull(const RenderDeviceOptions& options = {});
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // False once the context is lost; then every call does nothing.
    bool Available() const;
    bool IsNull() const { return impl_ == nullptr; }
    // "OpenGL 4.5 core" / "OpenGL ES 3.2" and the renderer string, for the log.
    std::string Describe() const;

    MeshId CreateMesh(const MeshData& mesh);  // none for an empty or inconsistent mesh
    void DestroyMesh(MeshId mesh);
    // Mipmapped, filtered, clamped; alpha is premultiplied on upload.
    TextureId CreateTexture(const ImageData& image);
    void DestroyTexture(TextureId texture);

    void Render(const DrawList& list);
    void Present();  // shows the last frame in the window; nothing when headless
    // Waits until everything asked of the GPU so far is drawn (for timing frames; drivers draw later).
    void Finish();

    // Resizes the drawing surface (and the window when there is one), in pixels.
    void Resize(int width, int height);
    int Width() const;
    int Height() const;
    SDL_Window* Window() const;  // for the input layer; also valid when headless; nullptr when null

    // The last rendered frame, RGBA8, rows from the top (empty on the null device).
    ImageData ReadPixels() const;
    bool SavePng(const std::string& path) const;

    const RenderStats& Stats() const;

    // Size in pixels of `text` (UTF-8, '\n' for new lines) at an em of `pixelSize` pixels.
    glm::vec2 MeasureText(std::string_view text, float pixelSize, bool bold = false);

private:
    RenderDevice(std::unique_ptr<gl::GlRenderer> impl, int width, int height);
    std::unique_ptr<gl::GlRenderer> impl_;  // nullptr: the null device
    int nullWidth_ = 0, nullHeight_ = 0;
    std::uint32_t nullIds_ = 0;
    RenderStats nullStats_;
};

}  // namespace engine
