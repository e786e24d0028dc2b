/*
 * Turns mesh data into static GL buffers and hands out ids that find them again. Create
 * interleaves the separate attribute arrays into one vertex stream, records its layout in a vertex
 * array and appends the handles to meshes_. Find and Destroy get from an id to its slot by
 * subtracting one. A destroyed slot is emptied rather than erased, so the other ids keep pointing
 * at their meshes. Creating and deleting make GL calls, so a context must be current, also when
 * the store itself goes away with meshes left in it.
 */
#include "engine/render/gl/MeshStore.h"

#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {
namespace {

// Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp
// comes first because casting an out-of-range float to an 8-bit integer is undefined.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

MeshStore::~MeshStore() {
    for (std::uint32_t i = 0; i < meshes_.size(); ++i) Destroy(MeshId{i + 1});
}

MeshId MeshStore::Create(const MeshData& mesh) {
    // Normals have no fallback below, unlike uvs and colours, so a mesh that passes here must have
    // one per position.
    if (mesh.Empty() || !mesh.Valid()) return {};
    std::vector<MeshVertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        MeshVertex& v = vertices[i];
        const glm::vec2 uv = mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[i];
        const glm::vec4 c = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
        for (int k = 0; k < 3; ++k) {
            v.position[k] = mesh.positions[i][k];
            v.normal[k] = mesh.normals[i][k];
        }
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        for (int k = 0; k < 4; ++k) v.color[k] = ToByte(c[k]);
    }

    GpuMesh gpu;
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.ibo);
    // The vertex array remembers the element buffer binding, so this has to happen while gpu.vao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE normalizes the bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);

    meshes_.push_back(gpu);
    // The size after the push is the slot index plus one, so the first mesh gets id 1 and 0 never
    // names a mesh.
    return MeshId{static_cast<std::uint32_t>(meshes_.size())};
}

void MeshStore::Destroy(MeshId id) {
    if (id.value == 0 || id.value > meshes_.size()) return;
    GpuMesh& m = meshes_[id.value - 1];
    if (!m.vao) return;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    // Zeroed handles make Find return null and a second Destroy do nothing; GL may already have
    // given the old names to other objects.
    m = GpuMesh{};
}

const GpuMesh* MeshStore::Find(MeshId id) const {
    if (id.value == 0 || id.value > meshes_.size()) return nullptr;
    const GpuMesh& m = meshes_[id.value - 1];
    // The pointer leads into meshes_, so it must not be kept across a Create, which may reallocate
    // the vector.
    return m.vao ? &m : nullptr;
}

}  // namespace engine::gl
