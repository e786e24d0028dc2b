#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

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
    Engine engine;
    Scene& scene = engine.scene();
};

TEST_F(TransformTest, ChildFollowsParentPositionRotationAndScale) {
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});

    // A positive turn about up points forward to the right: local +z becomes world +x.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});

    child->transform().SetPosition({10, 0, -4});
    ExpectNear(child->transform().localPosition(), {2, 0, 0});  // local +x now points to world -z
}

TEST_F(TransformTest, EulerDegreesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {0, 270, 0}, {80, 10, 5}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = EulerToQuat(e);
        const glm::quat back = EulerToQuat(QuatToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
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

    item->transform().SetParent(&b->transform(), true);
    ExpectNear(item->transform().position(), {1, 1, 1});
    ExpectNear(item->transform().lossyScale(), {1, 1, 1});

    item->transform().SetParent(&a->transform(), false);
    ExpectNear(item->transform().position(), a->transform().position() + item->transform().localPosition());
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
    EXPECT_EQ(root->transform().GetChild(1), nullptr);
    EXPECT_EQ(moves->transform().GetSiblingIndex(), 0);
}

TEST_F(TransformTest, RotateAroundAndLookAt) {
    SceneObject* o = scene.CreateObject("o");
    o->transform().SetPosition({1, 0, 0});
    o->transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(o->transform().position(), {0, 0, -1});
    ExpectNear(o->transform().forward(), {1, 0, 0});

    o->transform().SetPosition({0, 0, 0});
    o->transform().LookAt({0, 0, -5});
    ExpectNear(o->transform().forward(), {0, 0, -1});
    ExpectNear(o->transform().up(), {0, 1, 0});

    o->transform().SetRotation(glm::quat(1, 0, 0, 0));
    o->transform().Rotate({0, 1, 0}, 90, Space::Self);
    ExpectNear(o->transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, RectTransformPlacesChildInsideParent) {
    SceneObject* canvas = scene.CreateObject("Canvas", nullptr, true);
    auto& canvasRect = static_cast<RectTransform&>(canvas->transform());
    canvasRect.sizeDelta = {1080, 1920};
    SceneObject* corner = scene.CreateObject("Corner", &canvas->transform(), true);
    auto& rect = static_cast<RectTransform&>(corner->transform());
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
