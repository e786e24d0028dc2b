#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A triangle mesh on the CPU. Triangles wind clockwise seen from outside (the engine's axes are
// left-handed), i.e. cross(b - a, c - a) points out of the surface. `uvs` and `colors` are optional:
// empty, or one entry per position. Colours multiply the instance colour (white when absent).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // unit length, one per position
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;  // three per triangle

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return positions.empty() || indices.empty(); }

    // Appends `other` moved by `transform` (normals by its inverse transpose; a mirroring transform
    // flips the winding so the result still faces out). Missing uvs/colours are filled in on
    // whichever side lacks them, so parts with and without them merge.
    void Merge(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));

    // Moves every vertex of this mesh by `transform`.
    void Transform(const glm::mat4& transform);

    // Sets every vertex colour (adds the colour channel if missing): for composing coloured parts.
    void SetColor(const glm::vec4& color);

    // Axis-aligned bounds of the positions; both zero for an empty mesh.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    // True when the arrays agree: normals (and any uvs/colours) per position, indices in range.
    bool Valid() const;
};

}  // namespace engine
