/*
 * Appends, moves, colours, measures and checks a triangle mesh held as parallel arrays. Merge and
 * Transform carry positions by the full matrix and normals by the inverse transpose of its 3x3
 * part, and both reverse the triangles when the matrix mirrors. Merge and SetColor size the
 * optional channels from the positions, which keeps the arrays in the agreement that Valid tests.
 */
#include "engine/render/MeshData.h"

#include <algorithm>

namespace engine {

void MeshData::Merge(const MeshData& other, const glm::mat4& transform) {
    // Taken before any vertex is appended: with 4 vertices already here, index 2 of `other`
    // becomes 6.
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;

    // Keep the optional channels aligned with the positions on both sides.
    const bool wantUvs = !uvs.empty() || !other.uvs.empty();
    const bool wantColors = !colors.empty() || !other.colors.empty();
    // Must run before the positions grow, so that the filler covers just the old vertices. White
    // leaves the instance colour unchanged, since the two are multiplied.
    if (wantUvs && uvs.empty()) uvs.assign(positions.size(), glm::vec2(0.0f));
    if (wantColors && colors.empty()) colors.assign(positions.size(), glm::vec4(1.0f));

    positions.reserve(positions.size() + other.positions.size());
    normals.reserve(normals.size() + other.positions.size());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        const glm::vec3 n = i < other.normals.size() ? normalMatrix * other.normals[i] : glm::vec3(0, 1, 0);
        const float len = glm::length(n);
        // The inverse transpose does not keep unit length (a scale of 2 halves a normal), so
        // rescale; a zero normal becomes up.
        normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
        if (wantUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
        if (wantColors) colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
    }

    indices.reserve(indices.size() + other.indices.size());
    for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        const std::uint32_t a = base + other.indices[t];
        const std::uint32_t b = base + other.indices[t + 1];
        const std::uint32_t c = base + other.indices[t + 2];
        indices.push_back(a);
        indices.push_back(mirrored ? c : b);
        indices.push_back(mirrored ? b : c);
    }
}

void MeshData::Transform(const glm::mat4& transform) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (auto& p : positions) p = glm::vec3(transform * glm::vec4(p, 1.0f));
    for (auto& n : normals) {
        const glm::vec3 m = normalMatrix * n;
        const float len = glm::length(m);
        n = len > 0.0f ? m / len : glm::vec3(0, 1, 0);
    }
    // A mirroring transform turns the triangles inside out: swap two corners of each.
    if (glm::determinant(glm::mat3(transform)) < 0.0f) {
        for (size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
    }
}

void MeshData::SetColor(const glm::vec4& color) {
    colors.assign(positions.size(), color);
}

glm::vec3 MeshData::BoundsMin() const {
    if (positions.empty()) return glm::vec3(0.0f);
    // Start from a real vertex, not zero: heights 2 to 5 must give 2 here, not 0.
    glm::vec3 lo = positions[0];
    for (const auto& p : positions) lo = glm::min(lo, p);
    return lo;
}

glm::vec3 MeshData::BoundsMax() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 hi = positions[0];
    for (const auto& p : positions) hi = glm::max(hi, p);
    return hi;
}

// A mesh with no vertices and no indices passes, so Empty() has to be asked separately.
bool MeshData::Valid() const {
    const size_t n = positions.size();
    if (normals.size() != n) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

}  // namespace engine
