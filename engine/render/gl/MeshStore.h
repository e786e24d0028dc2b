#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/MeshData.h"

namespace engine::gl {

// Vertex layout of an uploaded mesh (attribute locations 0..3).
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
};

// The meshes on the GPU, by MeshId. Ids count up and are never reused.
class MeshStore {
public:
    MeshStore() = default;
    ~MeshStore();
    MeshStore(const MeshStore&) = delete;
    MeshStore& operator=(const MeshStore&) = delete;

    MeshId Create(const MeshData& mesh);
    void Destroy(MeshId id);
    const GpuMesh* Find(MeshId id) const;

private:
    std::vector<GpuMesh> meshes_;  // index = id - 1; vao 0 once destroyed
};

}  // namespace engine::gl
