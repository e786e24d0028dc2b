#pragma once

#include "engine/render/gl/FrameContext.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

// The background: one full-screen triangle shaded by the view direction's height, from the
// sky's bottom colour at the horizon to its top colour overhead, with a faint dither against
// banding (a fixed pattern, so frames stay identical).
class SkyPass {
public:
    bool Init(const char* prefix, const RenderLog& log);
    ~SkyPass();
    void Draw(const FrameContext& frame);

private:
    GlProgram program_;
    unsigned vao_ = 0;
};

}  // namespace engine::gl
