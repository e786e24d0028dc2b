#pragma once

#include <vector>

#include "engine/render/gl/DynamicBuffer.h"
#include "engine/render/gl/FrameContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/TextureStore.h"

namespace engine::gl {

// Flat quads blended over the opaque scene, depth tested but not written: blob shadows (soft
// discs on the ground), world images (splashes, decals) and camera-facing particles. Each kind is
// drawn instanced, one call per run of the same sprite, in list order so overlaps stay stable.
class SpritePass {
public:
    SpritePass();
    ~SpritePass();
    bool Init(const char* prefix, const RenderLog& log);

    void DrawShadows(const FrameContext& frame);
    void DrawImages(const FrameContext& frame, const TextureStore& textures);
    void DrawParticles(const FrameContext& frame, const TextureStore& textures);

private:
    struct Instance {
        float center[4];
        float axisX[4];  // from the centre to the quad's right edge, times two
        float axisY[4];  // from the centre to the top edge, times two
        float color[4];  // premultiplied
    };
    // Draws data_ (already filled) in runs of equal texture from `textures_`.
    void Flush(const FrameContext& frame, bool shadow);

    GlProgram program_;
    unsigned vao_ = 0, corners_ = 0;
    DynamicBuffer instances_;
    std::vector<Instance> data_;
    std::vector<unsigned> runTextures_;  // GL texture per instance
};

}  // namespace engine::gl
