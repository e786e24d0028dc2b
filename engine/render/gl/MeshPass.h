#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/DynamicBuffer.h"
#include "engine/render/gl/FrameContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/MeshStore.h"
#include "engine/render/gl/TextureStore.h"

namespace engine::gl {

// The opaque meshes: instances are grouped by mesh, texture and deformer kind and each group is
// one instanced draw, so the number of draw calls follows the number of distinct meshes, not the
// crowd. Lighting is one directional light, a sky/ground ambient, a soft highlight and fog.
// Deformers (noise for balls, ripples for doors) move the vertices in the vertex shader from
// per-instance parameters; normals follow the displaced surface. Instances with neither texture nor fill
// (people, most of the course) use a shader without those: the software renderer's cost per triangle grows
// with the values a vertex passes on.
class MeshPass {
public:
    MeshPass();
    bool Init(const char* prefix, const RenderLog& log);
    // The opaque instances, or (transparent = true) the blended ones.
    void Draw(const FrameContext& frame, const MeshStore& meshes, const TextureStore& textures,
              bool transparent);

private:
    // Per-instance attributes (locations 4..12), 36 floats.
    struct Instance {
        float world[16];
        float color[4];
        float params0[4];  // noise: frequency, phase; ripple: amplitude, amplitude2, speed, radius
        float params1[4];  // noise: strength xyz; ripple: axis xyz, phase
        float fillColor[4];
        float fill[4];  // level, bottom, top
    };
    struct Key {
        std::uint32_t mesh, texture;
        std::uint8_t wobble;
        bool plain;           // neither texture nor fill: a cheaper shader that passes on fewer values
        bool mirrored;        // a transform that mirrors flips the winding: drawn apart, other faces culled
        float distance;       // from the camera: blended ones are drawn far to near within a group
        std::uint32_t index;  // place in the list, so equal keys keep their order
    };

    GlProgram programs_[6];  // by WobbleKind, then plain
    DynamicBuffer instances_;
    std::vector<Key> keys_;
    std::vector<Instance> data_;
};

}  // namespace engine::gl
