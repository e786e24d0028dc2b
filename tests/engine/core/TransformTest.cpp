/*
 * Checks how transforms in a scene combine into world poses and how those poses react to moves,
 * turns, scaling and reparenting. Small hierarchies are built through the scene, changed through
 * one transform and read through another, with results compared within a tolerance. The longest
 * test sets the engine's world values against a matrix rebuilt from local poses, so a stale cached
 * value shows up. The rest cover child lookup, rect placement and a reference that empties when
 * its object is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"

using namespace engine;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    // Must stay declared before scene: members are initialised in declaration order, and scene is
    // bound to a part of this engine.
    Engine engine;
    Scene& scene = engine.scene();
};

TEST_F(TransformTest, ChildFollowsParentPositionRotationAndScale) {
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    // The parent's scale applies first, then its turn, then its position: (0,0,1) becomes (0,0,2),
    // then (2,0,0), then (12,0,0).
    child->transform().SetLocalPosition({0, 0, 1});

    // A positive turn about up points forward to the right: local +z becomes world +x.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});

    // The world offset from the parent is (0,0,-4). Undoing the turn gives (4,0,0), and undoing
    // the scale of 2 gives (2,0,0).
    child->transform().SetPosition({10, 0, -4});
    ExpectNear(child->transform().localPosition(), {2, 0, 0});  // local +x now points to world -z
}

TEST_F(TransformTest, EulerDegreesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {0, 270, 0}, {80, 10, 5}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = EulerToQuat(e);
        // Different Euler triples can describe one rotation, so the test compares quaternions
        // rather than angles. A quaternion and its negative are the same rotation too, hence the
        // absolute value of the dot product.
        const glm::quat back = EulerToQuat(QuatToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // Angles come back without a negative sign: -90 is reported as 270.
    ExpectNear(QuatToEuler(EulerToQuat({0, -90, 0})), {0, 270, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalPose) {
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b");
    SceneObject* item = scene.CreateObject("item");
    a->transform().SetPosition({5, 0, 0});
    b->transform().SetPosition({0, 0, 7});
    b->transform().SetLocalScale({2, 2, 2});
    item->transform().SetPosition({1, 1, 1});

    // Keeping the world pose rewrites the local one. Under b, at (0,0,7) with scale 2, the item's
    // local position becomes (0.5, 0.5, -3) and its local scale 0.5.
    item->transform().SetParent(&b->transform(), true);
    ExpectNear(item->transform().position(), {1, 1, 1});
    ExpectNear(item->transform().lossyScale(), {1, 1, 1});

    // Now the local position (0.5, 0.5, -3) is kept, so the item jumps to (5.5, 0.5, -3) in the
    // world. A plain sum is enough here because a has no turn or scale.
    item->transform().SetParent(&a->transform(), false);
    ExpectNear(item->transform().position(), a->transform().position() + item->transform().localPosition());
}

// The world pose from the local poses up the chain, computed afresh (no cached values).
glm::mat4 ChainMatrix(const Transform* t) {
    // Each ancestor's matrix is multiplied in from the left, so a point goes through the child's
    // own pose first and the root's last. A null transform gives the identity.
    glm::mat4 m(1.0f);
    for (; t; t = t->parent())
        m = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
            glm::scale(glm::mat4(1.0f), t->localScale()) * m;
    return m;
}

void ExpectMatrixNear(const glm::mat4& actual, const glm::mat4& expected, const std::string& what) {
    // glm matrices are indexed by column first, then row.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

TEST_F(TransformTest, WorldPosesFollowEveryChangeAfterTheyHaveBeenRead) {
    SceneObject* grand = scene.CreateObject("grand");
    SceneObject* parent = scene.CreateObject("parent", &grand->transform());
    SceneObject* child = scene.CreateObject("child", &parent->transform());
    SceneObject* other = scene.CreateObject("other", &grand->transform());
    Transform& g = grand->transform();
    Transform& p = parent->transform();
    Transform& c = child->transform();
    Transform& o = other->transform();
    g.SetLocalPosition({1, 2, 3});
    p.SetLocalPosition({0, 1, 0});
    c.SetLocalPosition({0, 0, 2});
    o.SetLocalPosition({-3, 0, 0});
    o.SetLocalEulerAngles({0, 45, 0});

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on one another and depend on their order. For example, the parent is
    // detached and turned as a root before it joins the other branch, and the last scaling then
    // has to reach it through that branch.
    const Change changes[] = {
        {"grandparent moves",
         [&] {
             g.SetLocalPosition({4, 0, -1});
         }},
        {"grandparent turns by Euler angles",
         [&] {
             g.SetLocalEulerAngles({10, 30, 0});
         }},
        {"parent scales",
         [&] {
             p.SetLocalScale({2, 1, 0.5f});
         }},
        {"parent turns in the world",
         [&] {
             p.SetRotation(EulerToQuat({0, 90, 20}));
         }},
        {"child placed in the world",
         [&] {
             c.SetPosition({5, 5, 5});
         }},
        {"grandparent rotates about its axes",
         [&] {
             g.Rotate({0, 1, 0}, 25.0f);
         }},
        {"same value written again", [&] { p.SetLocalPosition(p.localPosition()); }},
        {"child moves to another parent, world pose kept", [&] { c.SetParent(&o, true); }},
        {"child moves back, local pose kept", [&] { c.SetParent(&p, false); }},
        {"parent becomes a root", [&] { p.SetParent(nullptr, true); }},
        {"parent turns around a point",
         [&] {
             p.RotateAround({0, 0, 0}, {0, 1, 0}, 40.0f);
         }},
        {"parent joins the other branch", [&] { p.SetParent(&o, false); }},
        {"other looks at a point",
         [&] {
             o.LookAt({10, 0, 10});
         }},
        {"grandparent scales",
         [&] {
             g.SetLocalScale({3, 3, 3});
         }},
    };
    // All four are checked after each change, including those the change should leave alone, so
    // both a missed update and a wrongly spread one are caught.
    const Transform* all[] = {&g, &p, &c, &o};
    auto readAll = [&] {
        for (const Transform* t : all) {
            (void)t->position();
            (void)t->rotation();
            (void)t->lossyScale();
            (void)t->worldToLocalMatrix();
        }
    };
    for (const Change& change : changes) {
        readAll();  // every cached value is fresh before the change
        change.apply();
        for (const Transform* t : all) {
            const std::string what = std::string(change.name) + ": " + t->gameObject().name();
            const glm::mat4 expected = ChainMatrix(t);
            ExpectMatrixNear(t->localToWorldMatrix(), expected, what);
            ExpectMatrixNear(t->worldToLocalMatrix(), glm::inverse(expected), what + " inverse");
            // Column 3 of the matrix holds the translation.
            ExpectNear(t->position(), glm::vec3(expected[3]));
            const glm::vec3 local(0.3f, -0.7f, 1.1f);
            ExpectNear(t->TransformPoint(local), glm::vec3(expected * glm::vec4(local, 1.0f)));
            ExpectNear(t->InverseTransformPoint(t->TransformPoint(local)), local);
            // Rotation and scale are gathered separately up the chain instead of being taken out
            // of the matrix. An uneven scale such as (2, 1, 0.5) above or below a turn can shear
            // the matrix, and it then no longer splits into one rotation and one scale.
            glm::quat rotation = t->localRotation();
            glm::vec3 scale = t->localScale();
            for (const Transform* a = t->parent(); a; a = a->parent()) {
                rotation = a->localRotation() * rotation;
                scale *= a->localScale();
            }
            EXPECT_NEAR(std::abs(glm::dot(t->rotation(), glm::normalize(rotation))), 1.0f, 1e-5f) << what;
            ExpectNear(t->lossyScale(), scale);
        }
    }
}

TEST_F(TransformTest, ChildrenByIndexAndPath) {
    SceneObject* root = scene.CreateObject("root");
    SceneObject* levelUp = scene.CreateObject("LevelUp", &root->transform());
    SceneObject* moves = scene.CreateObject("MovesUp", &levelUp->transform());
    SceneObject* price = scene.CreateObject("NeedMoney", &moves->transform());
    price->SetActive(false);  // paths find inactive children too

    EXPECT_EQ(root->transform().Find("LevelUp/MovesUp/NeedMoney"), &price->transform());
    EXPECT_EQ(root->transform().Find("LevelUp/Missing"), nullptr);
    EXPECT_EQ(root->transform().GetChild(0), &levelUp->transform());
    // An index past the last child gives null, so callers can probe without checking the count
    // first.
    EXPECT_EQ(root->transform().GetChild(1), nullptr);
    EXPECT_EQ(moves->transform().GetSiblingIndex(), 0);
}

TEST_F(TransformTest, RotateAroundAndLookAt) {
    SceneObject* o = scene.CreateObject("o");
    o->transform().SetPosition({1, 0, 0});
    // The turn moves the object and also rotates it: position +x goes to -z, while its forward
    // goes from +z to +x.
    o->transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(o->transform().position(), {0, 0, -1});
    ExpectNear(o->transform().forward(), {1, 0, 0});

    o->transform().SetPosition({0, 0, 0});
    o->transform().LookAt({0, 0, -5});
    ExpectNear(o->transform().forward(), {0, 0, -1});
    ExpectNear(o->transform().up(), {0, 1, 0});

    // glm's constructor takes w first, so this is the identity rotation and clears what LookAt
    // left behind.
    o->transform().SetRotation(glm::quat(1, 0, 0, 0));
    o->transform().Rotate({0, 1, 0}, 90, Space::Self);
    ExpectNear(o->transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, RectTransformPlacesChildInsideParent) {
    SceneObject* canvas = scene.CreateObject("Canvas", nullptr, true);
    // The cast is valid only because CreateObject was given true as its last argument, which makes
    // the object's transform a RectTransform.
    auto& canvasRect = static_cast<RectTransform&>(canvas->transform());
    canvasRect.sizeDelta = {1080, 1920};
    SceneObject* corner = scene.CreateObject("Corner", &canvas->transform(), true);
    auto& rect = static_cast<RectTransform&>(corner->transform());
    // With both anchors and the pivot at the top left, the anchored position is the offset between
    // those two corners. The rect's top is at 1920 - 30 = 1890, and its y, measured from the
    // bottom, is 1890 - 100 = 1790.
    rect.anchorMin = rect.anchorMax = {0, 1};  // top-left
    rect.pivot = {0, 1};
    rect.sizeDelta = {200, 100};
    rect.SetAnchoredPosition({20, -30});

    const Rect r = rect.canvasRect();
    EXPECT_FLOAT_EQ(r.x, 20);
    EXPECT_FLOAT_EQ(r.y, 1920 - 30 - 100);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 100);
}

}  // namespace

namespace {

TEST(TransformRef, ARefToATransformIsGoneWithItsObject) {
    engine::Engine engine;
    engine::SceneObject* o = engine.scene().CreateObject("o");
    engine::SceneObject* child = engine.scene().CreateObject("child", &o->transform());
    // The ref points at the child while only the parent is destroyed, so this also covers children
    // going with their parent. A frame runs before the check; the test claims nothing about the
    // ref between Destroy and that frame.
    const engine::Ref<engine::Transform> ref(&child->transform());
    EXPECT_EQ(ref.get(), &child->transform());
    engine::Destroy(o);
    engine.Frame(0.02f);
    EXPECT_FALSE(ref);
}

}  // namespace
