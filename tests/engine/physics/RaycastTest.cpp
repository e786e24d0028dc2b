/*
 * Checks ray queries, collider bounds and the effect of switching objects off and on, against
 * distances worked out by hand from where the shapes stand. Most tests query straight after
 * building the scene, without a step, so colliders have to be visible to queries as soon as they
 * are placed, turned or scaled. The parameterised part builds one row of three shapes and sends a
 * table of rays at them, one per case.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, RaycastReportsTheNearestHitWithPointNormalAndCollider) {
    Box("near", {0, 0, 5}, {2, 2, 2});
    Box("far", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100));  // the direction need not be unit
    EXPECT_EQ(hit.gameObject->name(), "near");
    EXPECT_EQ(hit.transform, &hit.gameObject->transform());
    EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The near box spans z 4 to 6, so its front face is 4 away. Counted in multiples of the
    // direction, whose length is 2, the answer would be 2 instead.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    const auto all = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject->name(), "far");
}

TEST_F(PhysicsTest, RaycastStopsAtMaxDistance) {
    Box("wall", {0, 0, 5}, {2, 2, 2});
    // The wall's front face is at z = 4, so the two lengths end just short of it and just past it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.1f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100));  // no direction, no hit
}

TEST_F(PhysicsTest, RaycastIgnoresCollidersItStartsInsideAndTriggersUnlessAsked) {
    // A probe from the centre of a ball towards a wall, with a trigger volume in between.
    Sphere("ball", {0, 0, 0}, 1.0f, Body::Kinematic);
    Box("volume", {0, 0, 3}, {2, 2, 1}, Body::None, /*trigger=*/true);
    Box("wall", {0, 0, 6}, {2, 2, 2});
    RaycastHit hit;
    // The ray starts inside the ball, which must not count, and by default passes through the
    // trigger to the wall. With QueryTriggers::Collide the trigger comes first, its front face at
    // 3 - 0.5 = 2.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject->name(), "wall");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject->name(), "volume");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(PhysicsTest, RayAlongAFaceItStartsOnSeesTheWallBehind) {
    // A ball's centre on the ground's top face (y = 0), probing sideways along the face.
    Ground();
    Box("wall", {5, 1, 0}, {1, 2, 10});
    Sphere("ball", {0, 0, 0}, 0.5f, Body::Dynamic);
    // The ray starts on the ground's top face, slightly above it and slightly inside the slab, and
    // each time inside the ball. Neither may hide the wall, whose near face is at 5 - 0.5 = 4.5.
    // The wall's bottom is at y = 0 too, so the lowest ray must still count as meeting it.
    for (float y : {0.0f, 0.00005f, -0.00005f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, y, 0}, {1, 0, 0}, hit, 10)) << y;
        EXPECT_EQ(hit.gameObject->name(), "wall") << y;
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f) << y;
    }
}

// Ray entry distances and normals for each shape, rotated and scaled.
struct ShapeRay {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float distance;  // < 0: no hit
    // Left zero for a miss, where the test returns before comparing it.
    glm::vec3 normal;
};

class ShapeRays : public PhysicsTest, public ::testing::WithParamInterface<ShapeRay> {
protected:
    void SetUp() override {
        // A capsule along x (length 4, radius 0.5) at x = 10, a sphere of radius 1 (0.5 scaled by 2) at
        // x = 20, a box 2 × 1 × 1 turned 90° about y at x = 30.
        SceneObject* capsule = Object("capsule", {10, 0, 0}, Body::None);
        auto* c = capsule->AddComponent<CapsuleCollider>();
        c->SetDirection(0);
        c->SetRadius(0.5f);
        // The height includes the round caps, so the capsule ends at x = 8 and x = 12.
        c->SetHeight(4);
        SceneObject* sphere = Object("sphere", {20, 0, 0}, Body::None);
        sphere->transform().SetLocalScale(glm::vec3(2.0f));
        sphere->AddComponent<SphereCollider>()->SetRadius(0.5f);
        SceneObject* box = Box("box", {30, 0, 0}, {2, 1, 1});
        box->transform().SetEulerAngles({0, 90, 0});
    }
};

TEST_P(ShapeRays, EntryDistanceAndNormal) {
    const ShapeRay& r = GetParam();
    RaycastHit hit;
    // Shapes stand 10 apart and rays reach 5, so each ray can meet only the shape it is aimed at.
    const bool hitSomething = Physics::Raycast(r.origin, r.direction, hit, 5);
    if (r.distance < 0) {
        EXPECT_FALSE(hitSomething) << r.name;
        return;
    }
    ASSERT_TRUE(hitSomething) << r.name;
    EXPECT_NEAR(hit.distance, r.distance, 1e-3f) << r.name;
    // The length of the difference checks the normal's direction and its unit length together.
    EXPECT_NEAR(glm::length(hit.normal - r.normal), 0.0f, 1e-3f) << r.name;
}

// Distances run from the origin to the surface: the capsule side is 3 - 0.5 = 2.5, the scaled
// sphere 3 - 1 = 2. The turned box has half-length 1 along z, giving 3 - 1 = 2, and 0.5 along x,
// giving 3 - 0.5 = 2.5. The missing ray passes at x = 12.6, beyond the cap's end at 12.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRays,
    ::testing::Values(ShapeRay{"capsule side", {10, 3, 0}, {0, -1, 0}, 2.5f, {0, 1, 0}},
                      ShapeRay{"capsule cap", {7, 0, 0}, {1, 0, 0}, 1.0f, {-1, 0, 0}},
                      ShapeRay{"capsule miss beyond the cap", {12.6f, 3, 0}, {0, -1, 0}, -1, {}},
                      ShapeRay{"sphere scaled", {20, 0, -3}, {0, 0, 1}, 2.0f, {0, 0, -1}},
                      ShapeRay{"box long side now along z", {30, 0, -3}, {0, 0, 1}, 2.0f, {0, 0, -1}},
                      ShapeRay{"box short side now along x", {27, 0, 0}, {1, 0, 0}, 2.5f, {-1, 0, 0}},
                      ShapeRay{"box from inside sees nothing", {30, 0, 0}, {0, 0, 1}, -1, {}}));

TEST_F(PhysicsTest, BoundsFollowTheTransform) {
    SceneObject* box = Box("box", {1, 2, 3}, {2, 1, 4});
    box->transform().SetEulerAngles({0, 90, 0});
    box->transform().SetLocalScale({2, 1, 1});
    const Bounds b = box->GetComponent<BoxCollider>()->bounds();
    // Scaled 4 × 1 × 4, then turned: x and z swap.
    EXPECT_NEAR(b.size.x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size.z, 4.0f, 1e-4f);
    EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
    // Half the height below the centre: 2 - 0.5 = 1.5. Likewise the far z side is 3 + 2 = 5.
    EXPECT_NEAR(b.min.y, 1.5f, 1e-4f);
    EXPECT_NEAR(b.max.z, 5.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 2.0f, 1e-4f);

    SceneObject* capsule = Object("capsule", {0, 0, 0}, Body::None);
    auto* c = capsule->AddComponent<CapsuleCollider>();
    c->SetCenter({0, 1, 0});
    c->SetRadius(0.25f);
    c->SetHeight(2.0f);
    // The centre offset of 1 and total height of 2 put the capsule between y = 0 and y = 2, and
    // its width is twice the radius.
    const Bounds cb = c->bounds();
    EXPECT_NEAR(cb.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(cb.max.y, 2.0f, 1e-4f);
    EXPECT_NEAR(cb.size.x, 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheWorldAndComeBack) {
    SceneObject* wall = Box("wall", {0, 0, 5}, {2, 2, 2});
    // Stands behind the wall on the same ray, so a later miss shows that both have gone. Nothing
    // lies beneath it, so it falls whenever it is active.
    SceneObject* ball = Sphere("ball", {0, 0, 10}, 0.5f, Body::Dynamic);
    Steps(1);
    EXPECT_EQ(world.colliderCount(), 2);
    EXPECT_EQ(world.bodyCount(), 1);

    wall->SetActive(false);
    ball->SetActive(false);
    // The counts must drop at once, with no step in between.
    EXPECT_EQ(world.colliderCount(), 0);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));
    // Taken after the first step, so the exact comparison below shows that ten more steps move it
    // no further.
    const float y = ball->transform().position().y;
    Steps(10);
    EXPECT_EQ(ball->transform().position().y, y);  // an inactive body does not fall

    wall->SetActive(true);
    ball->SetActive(true);
    RaycastHit hit;
    // The wall has to be found again before the next step runs.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject, wall);
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_LT(ball->transform().position().y, y);
}

}  // namespace
