// The generated scenery and hazard meshes: well formed, standing on their origin (the moving parts of
// traps centred on it, the marks on the ground flat and facing up), with every triangle facing out (the
// renderer culls back faces, so an inside-out part would vanish), and the faceted look giving each
// triangle its own normal.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/render/GeneratedArt.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneryArt.h"
#include "support/TempDir.h"

namespace {

using engine::MeshData;

// Sum over triangles of how much each faces away from the mesh's centre: positive when the
// surface faces out overall, and no single triangle may face in strongly.
struct Facing {
    double total = 0;
    int inward = 0;
};
Facing FacingOf(const MeshData& m) {
    const glm::vec3 centre = (m.BoundsMin() + m.BoundsMax()) * 0.5f;
    Facing f;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const double d = glm::dot(n, (a + b + c) / 3.0f - centre);
        f.total += d;
        if (glm::dot(n, m.normals[m.indices[t]]) < 0.0f) ++f.inward;
    }
    return f;
}

}  // namespace

TEST(WorldArt, SceneryAndHazardMeshesStandOnTheirOriginAndFaceOut) {
    testing_support::TempDir dir;
    auto db = std::make_shared<engine::AssetDatabase>(dir.path());
    engine::RegisterGeneratedArt(*db);
    for (const char* name :
         {"tree_round", "tree_pine", "pine_snow", "palm", "cactus", "rock", "bush", "flag", "spike_field"}) {
        SCOPED_TRACE(name);
        const engine::Mesh* mesh = db->Load<engine::Mesh>(std::string("meshes/") + name);
        ASSERT_NE(mesh, nullptr);
        const MeshData& m = mesh->data();
        EXPECT_TRUE(m.Valid());
        EXPECT_FALSE(m.colors.empty()) << "scenery carries its colours";
        EXPECT_NEAR(m.BoundsMin().y, 0.0f, 0.05f) << "stands on the ground";
        EXPECT_GT(m.BoundsMax().y, 0.5f);
        const Facing f = FacingOf(m);
        EXPECT_GT(f.total, 0.0);
        EXPECT_EQ(f.inward, 0) << "normals against the winding";
    }
    // The marks on the ground lie flat at y = 0, reach a radius of 0.5 and face the sky.
    for (const char* name : {"warning_ring", "sweep_disc", "sweep_band"}) {
        SCOPED_TRACE(name);
        const MeshData& mark = db->Load<engine::Mesh>(std::string("meshes/") + name)->data();
        ASSERT_TRUE(mark.Valid());
        EXPECT_FALSE(mark.colors.empty());
        for (size_t t = 0; t + 2 < mark.indices.size(); t += 3) {
            const glm::vec3 a = mark.positions[mark.indices[t]], b = mark.positions[mark.indices[t + 1]],
                            c = mark.positions[mark.indices[t + 2]];
            EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
        }
        EXPECT_NEAR(mark.BoundsMax().x, 0.5f, 1e-4f);
        EXPECT_NEAR(mark.BoundsMin().y, 0.0f, 1e-6f);
        EXPECT_NEAR(mark.BoundsMax().y, 0.0f, 1e-6f);
    }
    // The moving parts of traps are centred on their origin (they turn about it) and face out.
    for (const char* name : {"spike_ball", "warning_beam", "danger_beam"}) {
        SCOPED_TRACE(name);
        const MeshData& m = db->Load<engine::Mesh>(std::string("meshes/") + name)->data();
        ASSERT_TRUE(m.Valid());
        EXPECT_FALSE(m.colors.empty());
        const glm::vec3 centre = (m.BoundsMin() + m.BoundsMax()) * 0.5f;
        EXPECT_LT(glm::length(centre), 0.05f);
        const Facing f = FacingOf(m);
        EXPECT_GT(f.total, 0.0);
        EXPECT_EQ(f.inward, 0) << "normals against the winding";
    }
    // The beams fill the unit box they are scaled from.
    const MeshData& beam = db->Load<engine::Mesh>("meshes/warning_beam")->data();
    EXPECT_NEAR(beam.BoundsMax().x - beam.BoundsMin().x, 1.0f, 1e-4f);
    EXPECT_NEAR(beam.BoundsMax().y - beam.BoundsMin().y, 1.0f, 1e-4f);
}

TEST(WorldArt, FacetedGivesEveryTriangleItsOwnNormalAlongItsWinding) {
    const MeshData smooth = engine::Primitives::IcoSphere(0.5f, 1);
    const MeshData faceted = engine::Faceted(smooth);
    ASSERT_TRUE(faceted.Valid());
    EXPECT_EQ(faceted.TriangleCount(), smooth.TriangleCount());
    EXPECT_EQ(faceted.VertexCount(), smooth.TriangleCount() * 3);
    for (size_t t = 0; t + 2 < faceted.indices.size(); t += 3) {
        const glm::vec3 a = faceted.positions[t], b = faceted.positions[t + 1], c = faceted.positions[t + 2];
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(glm::dot(faceted.normals[t + k], n), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(n, a), 0.0f) << "faces out of the sphere";
    }
}

// People are drawn coarser the further they are: what a whole person (body, head, two arms, two legs) costs
// at each distance, and every version of a part keeps the part's place and reach and faces out.
TEST(WorldArt, PeopleGetCoarserWithDistanceAndKeepTheirShape) {
    testing_support::TempDir dir;
    auto db = std::make_shared<engine::AssetDatabase>(dir.path());
    engine::RegisterGeneratedArt(*db);
    const char* const parts[] = {"person_body", "person_head", "person_arm",
                                 "person_arm",  "person_leg",  "person_leg"};
    // The version drawn at a distance: the coarsest whose distance it is beyond.
    auto at = [](const engine::Mesh* mesh, float distance) {
        while (mesh->far() && distance > mesh->farDistance()) mesh = mesh->far();
        return mesh;
    };
    struct Case {
        float distance;  // metres from the camera
        size_t triangles;
    };
    const Case cases[] = {{5.0f, 924}, {20.0f, 124}, {30.0f, 72}, {34.0f, 48}, {60.0f, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        size_t triangles = 0;
        for (const char* name : parts) {
            SCOPED_TRACE(name);
            const engine::Mesh* near = db->Load<engine::Mesh>(std::string("meshes/") + name);
            ASSERT_NE(near, nullptr);
            const MeshData& m = at(near, c.distance)->data();
            ASSERT_TRUE(m.Valid());
            triangles += m.TriangleCount();
            // Top and bottom as the near part's; a few sides round stand a little inside its round.
            EXPECT_NEAR(m.BoundsMin().y, near->data().BoundsMin().y, 0.01f);
            EXPECT_NEAR(m.BoundsMax().y, near->data().BoundsMax().y, 0.01f);
            for (int axis : {0, 2}) {
                EXPECT_NEAR(m.BoundsMin()[axis], near->data().BoundsMin()[axis], 0.06f);
                EXPECT_NEAR(m.BoundsMax()[axis], near->data().BoundsMax()[axis], 0.06f);
            }
            const Facing f = FacingOf(m);
            EXPECT_GT(f.total, 0.0);
            EXPECT_EQ(f.inward, 0) << "normals against the winding";
        }
        EXPECT_EQ(triangles, c.triangles);
    }
}
