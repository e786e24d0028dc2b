#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/gl/FontFace.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/MeshStore.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/SpritePass.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/TextureStore.h"

namespace engine::gl {

// Everything behind RenderDevice: the context, the GPU stores, the frame buffers and the passes.
// It keeps no clock and no frame counter, so a DrawList always gives the same picture.
class GlRenderer {
public:
    static std::unique_ptr<GlRenderer> Create(const RenderDeviceOptions& options);
    ~GlRenderer();

    std::string Describe() const;
    MeshId CreateMesh(const MeshData& mesh);
    void DestroyMesh(MeshId mesh);
    TextureId CreateTexture(const ImageData& image);
    void DestroyTexture(TextureId texture);

    void Render(const DrawList& list);
    void Present();
    void Finish();
    void Resize(int width, int height);
    int Width() const { return target_.Width(); }
    int Height() const { return target_.Height(); }
    SDL_Window* Window() const { return context_->Window(); }
    ImageData ReadPixels();
    const RenderStats& Stats() const { return stats_; }
    glm::vec2 MeasureText(std::string_view text, float pixelSize, bool bold);

private:
    explicit GlRenderer(const RenderDeviceOptions& options);
    bool Init(const RenderDeviceOptions& options);
    void FollowWindow();
    void AddLabels(const FrameContext& frame);
    void AddUi(const DrawList& list);
    void AddRect(const UiRect& rect);
    void CheckErrors(const char* where);

    // The context is declared first so that it is destroyed last, after every GL object.
    std::unique_ptr<GlContext> context_;
    RenderLog log_;
    int samples_ = 1;
    RenderTarget target_;
    MeshStore meshes_;
    TextureStore textures_;
    SkyPass sky_;
    MeshPass meshPass_;
    SpritePass sprites_;
    QuadBatch quads_;
    std::unique_ptr<FontSet> fonts_;
    std::vector<GlyphQuad> glyphs_;
    RenderStats stats_;
    bool errorReported_ = false;
};

}  // namespace engine::gl
