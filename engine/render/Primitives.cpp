/*
 * Generates solid and flat shapes as MeshData centred on the origin, with positions, normals and
 * uvs filled and colours left empty. Each shape adds vertices, then joins them by index into
 * triangles that face outwards. Sphere and Capsule only work out rows of angles for Lathe, which
 * builds the surface; the others write their own vertices. Vertices are repeated where a normal or
 * uv has to differ at one position. Counts too small to form a shape are raised to a minimum.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace engine::Primitives {
namespace {

constexpr float kPi = glm::pi<float>();

// Grows the three arrays together so they stay one entry per position, and returns the new
// vertex's index for AddTriangle.
std::uint32_t AddVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The two in-plane axes of a cube face with cross(u, v) == n, so u-then-v corners face out.
struct FaceAxes {
    glm::vec3 n, u, v;
};
// Opposite faces hold the same two axes swapped, which flips the cross product: y cross z gives
// +x, z cross y gives -x.
constexpr std::array<FaceAxes, 6> kCubeFaces = {{
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
}};

// A grid of rows (each a ring of `segments` + 1 vertices) around the y axis, from top to bottom.
// Each row gives the polar angle (0 at +y) and a vertical offset, which is how a capsule's two
// hemispheres are pulled apart. Degenerate triangles at the poles are left out.
MeshData Lathe(float radius, int segments, const std::vector<std::pair<float, float>>& rows) {
    MeshData m;
    // One column more than there are segments: the last repeats the first position with u = 1
    // instead of 0, so a texture closes at the seam.
    const int cols = segments + 1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const float theta = rows[i].first;
        for (int j = 0; j < cols; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            const glm::vec2 uv(static_cast<float>(j) / segments,
                               1.0f - static_cast<float>(i) / (rows.size() - 1));
            // The offset shifts the position but not the normal, so a capsule's halves keep sphere
            // shading.
            AddVertex(m, n * radius + glm::vec3(0, rows[i].second, 0), n, uv);
        }
    }
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        // At a pole the whole row shares one point, so a triangle with two corners there has no
        // area. A sphere of 4 segments and 2 rings therefore has 8 triangles, not 16. The
        // tolerance is needed because the sine of a float pi is not exactly 0.
        const bool topPole = std::sin(rows[i].first) < 1e-6f;
        const bool bottomPole = std::sin(rows[i + 1].first) < 1e-6f;
        for (int j = 0; j < segments; ++j) {
            const auto p00 = static_cast<std::uint32_t>(i * cols + j);
            const auto p01 = p00 + 1;
            const auto p10 = static_cast<std::uint32_t>((i + 1) * cols + j);
            const auto p11 = p10 + 1;
            if (!topPole) AddTriangle(m, p00, p01, p11);
            if (!bottomPole) AddTriangle(m, p00, p11, p10);
        }
    }
    return m;
}

}  // namespace

MeshData Box(const glm::vec3& size) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    for (const auto& f : kCubeFaces) {
        // Multiplying an axis by the half size keeps only that component: for size (2, 4, 6) the
        // +x face has centre (1, 0, 0), u (0, 2, 0) and v (0, 0, 3).
        const glm::vec3 c = f.n * h;
        const glm::vec3 u = f.u * h;
        const glm::vec3 v = f.v * h;
        const auto a = AddVertex(m, c - u - v, f.n, {0, 0});
        const auto b = AddVertex(m, c + u - v, f.n, {1, 0});
        const auto d = AddVertex(m, c + u + v, f.n, {1, 1});
        const auto e = AddVertex(m, c - u + v, f.n, {0, 1});
        AddTriangle(m, a, b, d);
        AddTriangle(m, a, d, e);
    }
    return m;
}

MeshData RoundedBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 h = size * 0.5f;
    // A radius above the smallest half size would turn the inner box inside out: size (2, 4, 6)
    // with radius 3 gets radius 1.
    radius = std::min(radius, std::min(h.x, std::min(h.y, h.z)));
    // Past this point the radius is positive, which keeps the vector normalised below from being
    // zero.
    if (radius <= 0.0f) return Box(size);
    segments = std::max(segments, 1);

    // Face grid coordinates in -1..1 of the face's half size: dense across the rounded bands,
    // one cell over the flat middle.
    auto coords = [&](float half) {
        // The values are lengths from -half to half. With half 1, radius 0.5 and 2 segments they
        // are -1, -0.854, -0.5, 0.5, 0.854 and 1.
        std::vector<float> c;
        const float inner = half - radius;
        for (int k = 0; k <= segments; ++k)
            c.push_back(-inner - radius * std::sin(0.5f * kPi * (segments - k) / segments));
        for (int k = 0; k <= segments; ++k) c.push_back(inner + radius * std::sin(0.5f * kPi * k / segments));
        return c;
    };

    MeshData m;
    const glm::vec3 inner = h - glm::vec3(radius);
    for (const auto& f : kCubeFaces) {
        const std::vector<float> cu = coords(glm::dot(glm::abs(f.u), h));
        const std::vector<float> cv = coords(glm::dot(glm::abs(f.v), h));
        // Faces do not share vertices, but neighbours compute the same point and normal along a
        // common edge, so the shading shows no crease.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        const glm::vec3 c = f.n * h;
        for (size_t b = 0; b < cv.size(); ++b) {
            for (size_t a = 0; a < cu.size(); ++a) {
                // Push the flat face point onto the rounded shell around the inner box.
                const glm::vec3 p = c + f.u * cu[a] + f.v * cv[b];
                // `core` is the nearest point of the inner box. Over the flat middle n is the face
                // normal and the vertex stays where it was; the corner (1, 1, 1) with radius 0.5
                // has core (0.5, 0.5, 0.5) and moves in to about 0.789 on each axis.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                const glm::vec3 n = glm::normalize(p - core);
                // cu and cv are lengths, so divide by the half size to get -1..1, then map to
                // 0..1.
                const glm::vec2 uv((cu[a] / glm::dot(glm::abs(f.u), h) + 1) * 0.5f,
                                   (cv[b] / glm::dot(glm::abs(f.v), h) + 1) * 0.5f);
                AddVertex(m, core + n * radius, n, uv);
            }
        }
        const auto row = static_cast<std::uint32_t>(cu.size());
        for (std::uint32_t b = 0; b + 1 < cv.size(); ++b) {
            for (std::uint32_t a = 0; a + 1 < row; ++a) {
                const std::uint32_t p00 = base + b * row + a;
                AddTriangle(m, p00, p00 + 1, p00 + row + 1);
                AddTriangle(m, p00, p00 + row + 1, p00 + row);
            }
        }
    }
    return m;
}

MeshData Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // Two rings is the least that works: with one, both rows would be poles and Lathe would emit
    // no triangles.
    rings = std::max(rings, 2);
    std::vector<std::pair<float, float>> rows;
    for (int i = 0; i <= rings; ++i) rows.emplace_back(kPi * i / rings, 0.0f);
    return Lathe(radius, segments, rows);
}

MeshData IcoSphere(float radius, int subdivisions) {
    // Each pass makes four triangles of one, so 20 become 20480 at the limit of 5.
    subdivisions = std::clamp(subdivisions, 0, 5);
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> verts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                    {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                    {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& v : verts) v = glm::normalize(v);
    std::vector<glm::uvec3> tris = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                    {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                    {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                    {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int s = 0; s < subdivisions; ++s) {
        // Remembers each split edge for this pass, under its ordered ends, so both triangles
        // beside it use one vertex: 12 vertices become 42 after the first pass, not 72.
        std::map<std::pair<unsigned, unsigned>, unsigned> midpoints;
        auto mid = [&](unsigned a, unsigned b) {
            const auto key = std::minmax(a, b);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            verts.push_back(glm::normalize(verts[a] + verts[b]));
            const auto idx = static_cast<unsigned>(verts.size() - 1);
            midpoints.emplace(key, idx);
            return idx;
        };
        std::vector<glm::uvec3> next;
        next.reserve(tris.size() * 4);
        for (const auto& tr : tris) {
            const unsigned ab = mid(tr.x, tr.y), bc = mid(tr.y, tr.z), ca = mid(tr.z, tr.x);
            next.insert(next.end(), {{tr.x, ab, ca}, {tr.y, bc, ab}, {tr.z, ca, bc}, {ab, bc, ca}});
        }
        tris = std::move(next);
    }
    MeshData m;
    for (const auto& v : verts) {
        // On the unit sphere the position is also the normal. Longitude -pi..pi maps to u and
        // latitude to v, with v = 1 at +y.
        const glm::vec2 uv(0.5f + std::atan2(v.z, v.x) / (2 * kPi), 0.5f + std::asin(v.y) / kPi);
        AddVertex(m, v * radius, v, uv);
    }
    for (const auto& tr : tris) {
        // Wind each triangle so that it faces away from the centre.
        const glm::vec3 face = glm::cross(verts[tr.y] - verts[tr.x], verts[tr.z] - verts[tr.x]);
        if (glm::dot(face, verts[tr.x] + verts[tr.y] + verts[tr.z]) >= 0)
            AddTriangle(m, tr.x, tr.y, tr.z);
        else
            AddTriangle(m, tr.x, tr.z, tr.y);
    }
    return m;
}

MeshData Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // `height` includes the caps: height 2 and radius 0.5 give an offset of 0.5 and tips at +-1.
    // When height is under twice the radius, the offset stops at 0 and the result is a full
    // sphere.
    const float offset = std::max(height * 0.5f - radius, 0.0f);
    std::vector<std::pair<float, float>> rows;
    for (int i = 0; i <= capRings; ++i) rows.emplace_back(0.5f * kPi * i / capRings, offset);
    // The equator row comes twice, at +offset and -offset; the band between them is the straight
    // wall.
    for (int i = 0; i <= capRings; ++i)
        rows.emplace_back(0.5f * kPi * (1.0f + static_cast<float>(i) / capRings), -offset);
    return Lathe(radius, segments, rows);
}

MeshData Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    const float h = height * 0.5f;
    // Side: smooth radial normals.
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * kPi * j / segments;
        const glm::vec3 n(std::cos(phi), 0, std::sin(phi));
        const float u = static_cast<float>(j) / segments;
        AddVertex(m, n * radius + glm::vec3(0, h, 0), n, {u, 1});
        AddVertex(m, n * radius - glm::vec3(0, h, 0), n, {u, 0});
    }
    for (int j = 0; j < segments; ++j) {
        const auto top = static_cast<std::uint32_t>(2 * j), bottom = top + 1;
        AddTriangle(m, top, top + 2, bottom + 2);
        AddTriangle(m, top, bottom + 2, bottom);
    }
    // Caps: flat, their own vertices.
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? h : -h;
        const glm::vec3 n(0, side == 0 ? 1 : -1, 0);
        const auto centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * kPi * j / segments;
            AddVertex(m, {radius * std::cos(phi), y, radius * std::sin(phi)}, n,
                      {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        for (int j = 0; j < segments; ++j) {
            const auto a = centre + 1 + j;
            // Growing phi runs from +x towards +z, and x cross z points down, so the top cap needs
            // its rim corners reversed.
            if (side == 0)
                AddTriangle(m, centre, a + 1, a);
            else
                AddTriangle(m, centre, a, a + 1);
        }
    }
    return m;
}

MeshData Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    const float h = height * 0.5f;
    // Side: one tip vertex per segment so each face gets a normal half way between its edges.
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * kPi * j / segments;
        const float mid = 2.0f * kPi * (j + 0.5f) / segments;
        // Perpendicular to the slope, which runs from tip to rim by radius outwards and height
        // down: radius 3 and height 4 give 0.8 outwards and 0.6 up.
        const glm::vec3 n = glm::normalize(glm::vec3(std::cos(phi) * height, radius, std::sin(phi) * height));
        const glm::vec3 nTip =
            glm::normalize(glm::vec3(std::cos(mid) * height, radius, std::sin(mid) * height));
        const float u = static_cast<float>(j) / segments;
        AddVertex(m, {0, h, 0}, nTip, {u, 1});
        AddVertex(m, {radius * std::cos(phi), -h, radius * std::sin(phi)}, n, {u, 0});
    }
    for (int j = 0; j < segments; ++j) {
        const auto tip = static_cast<std::uint32_t>(2 * j), base = tip + 1;
        AddTriangle(m, tip, base + 2, base);
    }
    const glm::vec3 down(0, -1, 0);
    const auto centre = AddVertex(m, {0, -h, 0}, down, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * kPi * j / segments;
        AddVertex(m, {radius * std::cos(phi), -h, radius * std::sin(phi)}, down,
                  {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    for (int j = 0; j < segments; ++j) AddTriangle(m, centre, centre + 1 + j, centre + 2 + j);
    return m;
}

MeshData Plane(float width, float depth, int cellsX, int cellsZ) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    MeshData m;
    for (int i = 0; i <= cellsX; ++i) {
        for (int j = 0; j <= cellsZ; ++j) {
            const float u = static_cast<float>(i) / cellsX, v = static_cast<float>(j) / cellsZ;
            AddVertex(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    const auto col = static_cast<std::uint32_t>(cellsZ + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cellsX); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cellsZ); ++j) {
            // Vertices run along z first: 2 by 3 cells have 4 per column, so cell (1, 2) has
            // corners 6, 7, 11 and 10.
            const std::uint32_t p00 = i * col + j;
            AddTriangle(m, p00, p00 + 1, p00 + col + 1);
            AddTriangle(m, p00, p00 + col + 1, p00 + col);
        }
    }
    return m;
}

MeshData Quad(float width, float height) {
    MeshData m;
    const float w = width * 0.5f, h = height * 0.5f;
    const glm::vec3 n(0, 0, -1);
    // Left edge upwards, then right edge downwards: in this order the cross product gives -z,
    // matching n.
    AddVertex(m, {-w, -h, 0}, n, {0, 0});
    AddVertex(m, {-w, h, 0}, n, {0, 1});
    AddVertex(m, {w, h, 0}, n, {1, 1});
    AddVertex(m, {w, -h, 0}, n, {1, 0});
    AddTriangle(m, 0, 1, 2);
    AddTriangle(m, 0, 2, 3);
    return m;
}

}  // namespace engine::Primitives
