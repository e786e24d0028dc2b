/*
 * Builds low-poly scenery in code and registers it as mesh assets with one shared white material.
 * Each builder shapes primitives, gives them a vertex colour and merges them into one MeshData;
 * AddMesh then sets the result on the ground and hands it to the database. Faceted goes after any
 * step that bends or squashes a piece, because it takes its normals from the final positions.
 */
#include "engine/render/SceneryArt.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"
#include "engine/render/Primitives.h"

namespace engine {

namespace {

namespace P = Primitives;

constexpr glm::vec4 kTrunk{0.55f, 0.36f, 0.22f, 1.0f};
constexpr glm::vec4 kLeaf{0.30f, 0.72f, 0.32f, 1.0f};
constexpr glm::vec4 kPine{0.16f, 0.55f, 0.36f, 1.0f};
constexpr glm::vec4 kSnow{0.96f, 0.98f, 1.0f, 1.0f};
constexpr glm::vec4 kPalmLeaf{0.36f, 0.80f, 0.30f, 1.0f};
constexpr glm::vec4 kCactus{0.38f, 0.66f, 0.34f, 1.0f};
constexpr glm::vec4 kRock{0.62f, 0.62f, 0.66f, 1.0f};
constexpr glm::vec4 kPole{0.92f, 0.92f, 0.95f, 1.0f};
constexpr glm::vec4 kPennant{0.95f, 0.25f, 0.30f, 1.0f};

glm::mat4 Move(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}

glm::mat4 Turn(float degrees, const glm::vec3& axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

MeshData Coloured(MeshData m, const glm::vec4& color) {
    m.SetColor(color);
    return m;
}

// Moves every vertex outwards or inwards by a fixed pattern of the direction, so a sphere becomes
// an irregular lump (the same vertex positions always move the same way: shared seams stay shut).
MeshData Lumpy(MeshData m, float amount) {
    for (glm::vec3& p : m.positions) {
        // The product of sine and cosine stays within -1 and 1, so with an amount of 0.22 a vertex
        // ends between 0.78 and 1.22 times its distance from the origin. The piece must still be
        // centred there, so this comes before any move.
        const float wave = std::sin(p.x * 7.1f + p.y * 3.3f) * std::cos(p.z * 5.7f - p.y * 2.1f);
        p *= 1.0f + amount * wave;
    }
    return m;
}

MeshData RoundTree() {
    MeshData m;
    m.Merge(Coloured(P::Cylinder(0.14f, 1.2f, 6), kTrunk), Move(0, 0.6f, 0));
    m.Merge(Coloured(Faceted(Lumpy(P::IcoSphere(0.9f, 1), 0.12f)), kLeaf), Move(0, 1.9f, 0));
    return m;
}

MeshData PineTree(bool snowy) {
    MeshData m;
    m.Merge(Coloured(P::Cylinder(0.13f, 0.8f, 6), kTrunk), Move(0, 0.4f, 0));
    const float radii[3] = {1.0f, 0.78f, 0.55f};
    for (int i = 0; i < 3; ++i) {
        // Tiers sit at 1.2, 1.95 and 2.7; being 1.3 tall but only 0.75 apart, they overlap by 0.55
        // and leave no gap.
        const float y = 1.2f + i * 0.75f;
        m.Merge(Coloured(Faceted(P::Cone(radii[i], 1.3f, 7)), kPine), Move(0, y, 0));
        // The cap is slightly wider than the green cone beneath it and its tip ends 0.01 higher
        // (0.37 + 0.29 against 0.65), which keeps the two surfaces from coinciding.
        if (snowy)
            m.Merge(Coloured(Faceted(P::Cone(radii[i] * 0.45f, 0.58f, 7)), kSnow), Move(0, y + 0.37f, 0));
    }
    return m;
}

MeshData Palm() {
    MeshData m;
    // A trunk of short segments leaning further with each one.
    glm::vec3 at(0.0f);
    float lean = 0.0f;
    for (int i = 0; i < 5; ++i) {
        const glm::mat4 place = Move(at.x, at.y, at.z) * Turn(lean, {0, 0, 1});
        m.Merge(Coloured(P::Cylinder(0.15f - i * 0.015f, 0.75f, 6), kTrunk), place * Move(0, 0.375f, 0));
        // The w of 0 applies only the lean, since the position is already in the running sum.
        // Stepping 0.72 along segments 0.75 long makes each joint overlap by 0.03.
        at += glm::vec3(place * glm::vec4(0, 0.72f, 0, 0));
        // A negative turn about z leans towards +x; the five segments stand at 0, -5, -10, -15 and
        // -20 degrees.
        lean -= 5.0f;
    }
    for (int i = 0; i < 6; ++i) {
        // Read from right to left: flatten the sphere into a blade, push it out along x, tilt its
        // outer end down by 20 degrees, swing it round the trunk in steps of 60 degrees, then lift
        // it to the trunk's top.
        const glm::mat4 leaf = Move(at.x, at.y, at.z) * Turn(i * 60.0f, {0, 1, 0}) * Turn(-20.0f, {0, 0, 1}) *
                               Move(0.8f, 0, 0) * glm::scale(glm::mat4(1.0f), glm::vec3(1.7f, 0.08f, 0.45f));
        m.Merge(Coloured(Faceted(P::IcoSphere(0.5f, 0)), kPalmLeaf), leaf);
    }
    return m;
}

MeshData Cactus() {
    MeshData m;
    m.Merge(Coloured(P::Capsule(0.3f, 2.6f, 8, 2), kCactus), Move(0, 1.3f, 0));
    for (float side : {-1.0f, 1.0f}) {
        // Different heights keep the arms from mirroring each other: the left elbow is at 1.1, the
        // right at 1.5. Each arm is a capsule laid along x plus an upright one centred 0.3 higher.
        const float y = side < 0 ? 1.1f : 1.5f;
        m.Merge(Coloured(P::Capsule(0.18f, 0.7f, 8, 2), kCactus),
                Move(side * 0.45f, y, 0) * Turn(90, {0, 0, 1}));
        m.Merge(Coloured(P::Capsule(0.18f, 0.9f, 8, 2), kCactus), Move(side * 0.72f, y + 0.3f, 0));
    }
    return m;
}

MeshData Rock() {
    MeshData m = Lumpy(P::IcoSphere(0.7f, 1), 0.22f);
    // The squash comes after the lumps and before Faceted; flat normals taken earlier would not
    // fit the squashed faces.
    m.Transform(Move(0, 0.3f, 0) * glm::scale(glm::mat4(1.0f), glm::vec3(1.2f, 0.75f, 1.0f)));
    return Coloured(Faceted(m), kRock);
}

MeshData Bush() {
    MeshData m;
    const glm::vec3 lumps[3] = {{0, 0.35f, 0}, {0.45f, 0.28f, 0.1f}, {-0.4f, 0.25f, -0.1f}};
    for (int i = 0; i < 3; ++i)
        m.Merge(Coloured(Faceted(Lumpy(P::IcoSphere(i == 0 ? 0.5f : 0.38f, 1), 0.1f)), kLeaf),
                Move(lumps[i].x, lumps[i].y, lumps[i].z));
    return m;
}

MeshData Flag() {
    MeshData m;
    m.Merge(Coloured(P::Cylinder(0.05f, 3.0f, 6), kPole), Move(0, 1.5f, 0));
    m.Merge(Coloured(P::Sphere(0.09f, 8, 6), kPole), Move(0, 3.05f, 0));
    // A pennant: a thin wedge pointing away from the pole.
    MeshData pennant = P::Cone(0.35f, 1.1f, 4);
    // Thins the cone in z, turns its tip from +y to +x, then shifts it by half its 1.1 length so
    // that the base lies on the pole's axis.
    pennant.Transform(Move(0.55f, 2.6f, 0) * Turn(-90, {0, 0, 1}) *
                      glm::scale(glm::mat4(1.0f), {1, 1, 0.15f}));
    m.Merge(Coloured(Faceted(pennant), kPennant));
    return m;
}

// Registers a piece moved so that its lowest point is on its origin: it stands on the ground.
void AddMesh(AssetDatabase& db, const std::string& name, MeshData data) {
    // Only the height changes; x and z keep the builder's origin. A piece whose lowest point is at
    // -0.2 is raised by 0.2.
    data.Transform(Move(0, -data.BoundsMin().y, 0));
    db.Register("meshes/" + name, std::make_unique<Mesh>(std::move(data)));
}

}  // namespace

// Gives each triangle three vertices of its own with one shared normal, so edges shade hard
// instead of smooth: 20 triangles become 60 vertices. UVs and colours are carried over when
// present and must then have an entry for each vertex used.
MeshData Faceted(const MeshData& mesh) {
    MeshData out;
    const bool hasUv = !mesh.uvs.empty(), hasColor = !mesh.colors.empty();
    // Testing t + 2 skips an incomplete last triangle and also copes with an empty index list,
    // where subtracting from the unsigned size would wrap.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const glm::vec3 a = mesh.positions[i[0]], b = mesh.positions[i[1]], c = mesh.positions[i[2]];
        const glm::vec3 cross = glm::cross(b - a, c - a);
        const float length = glm::length(cross);
        // A triangle with almost no area has no usable direction, so it keeps its first corner's
        // old normal instead of dividing by a length near zero.
        const glm::vec3 n = length > 1e-12f ? cross / length : mesh.normals[i[0]];
        for (std::uint32_t k : i) {
            out.indices.push_back(static_cast<std::uint32_t>(out.positions.size()));
            out.positions.push_back(mesh.positions[k]);
            out.normals.push_back(n);
            if (hasUv) out.uvs.push_back(mesh.uvs[k]);
            if (hasColor) out.colors.push_back(mesh.colors[k]);
        }
    }
    return out;
}

void RegisterSceneryArt(AssetDatabase& db) {
    AddMesh(db, "tree_round", RoundTree());
    AddMesh(db, "tree_pine", PineTree(false));
    AddMesh(db, "pine_snow", PineTree(true));
    AddMesh(db, "palm", Palm());
    AddMesh(db, "cactus", Cactus());
    AddMesh(db, "rock", Rock());
    AddMesh(db, "bush", Bush());
    AddMesh(db, "flag", Flag());
    // The pieces carry their colours in their vertices, so the material itself stays plain white.
    db.Register("materials/scenery", std::make_unique<Material>(glm::vec4(1.0f)));
}

}  // namespace engine
