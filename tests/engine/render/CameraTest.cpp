/*
 * Checks the conversions between world and screen for a camera, and how the main camera is chosen.
 * Screen points are pixels with x to the right and y upwards from the lower left; their z is the
 * depth along the camera's forward axis. The results depend on the shared Screen size as well as
 * on the camera, so a size is set before anything is projected.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Compares each component on its own, so a failure names the axis that is off; what tells which
// check of a loop it was.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is static state that other tests change too. At 540 x 960 the centre is (270,
        // 480).
        Screen::SetSize(540, 960);
        object = engine.scene().CreateObject("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
    }
    Engine engine;
    SceneObject* object = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PointStraightAheadProjectsToTheScreenCentreWithItsDepth) {
    object->transform().SetPosition({0, 1, -10});
    const glm::vec3 s = camera->WorldToScreenPoint({0, 1, 0});
    // The camera stands at z = -10 and looks along +z, so a point at z = 0 is 10 deep.
    ExpectNear(s, {270, 480, 10}, 1e-3f, "centre");

    // A point on the right edge of the view at depth 10 lands on the right edge of the screen, and a
    // point above lands higher up (screen y grows upwards).
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    // At depth 10 the view reaches 10 * tanHalf up and down, and that times the aspect ratio to
    // each side.
    const glm::vec3 right = camera->WorldToScreenPoint({10 * tanHalf * camera->aspect(), 1, 0});
    EXPECT_NEAR(right.x, 540.0f, 1e-2f);
    EXPECT_NEAR(right.y, 480.0f, 1e-2f);
    EXPECT_GT(camera->WorldToScreenPoint({0, 2, 0}).y, 480.0f);
    // The point is 10 behind the camera, so the sign of z is what tells a caller that x and y are
    // not usable as a place on the screen.
    EXPECT_LT(camera->WorldToScreenPoint({0, 1, -20}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, ScreenToWorldAndBackRoundTripsForTurnedCamerasAndOtherScreens) {
    struct Case {
        glm::vec3 position, euler;
        int width, height;
        float fov;
    };
    const Case cases[] = {
        {{0, 1, -10}, {0, 0, 0}, 540, 960, 60},
        {{3, 12, -8}, {45, 10, 0}, 1080, 1920, 40},
        {{-5, 4, 2}, {20, -70, 5}, 1920, 1080, 75},
    };
    // Given for a screen of 540 x 960 and scaled below to the size of each case. On 1920 x 1080
    // the point (500, 900) becomes about (1778, 1012.5). The last one lies on a corner of the
    // screen.
    const glm::vec3 screens[] = {{10, 10, 1}, {270, 480, 5}, {500, 900, 30}, {0, 960, 12.5f}};
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        object->transform().SetPosition(c.position);
        object->transform().SetEulerAngles(c.euler);
        camera->fieldOfView = c.fov;
        for (glm::vec3 s : screens) {
            s.x *= c.width / 540.0f;
            s.y *= c.height / 960.0f;
            const glm::vec3 world = camera->ScreenToWorldPoint(s);
            // The tolerance grows with the depth, because the rounding error of the projection
            // does as well.
            ExpectNear(camera->WorldToScreenPoint(world), s, 2e-2f * std::max(1.0f, s.z), "round trip");
            // Depth is measured along the forward axis. Away from the centre the straight distance
            // to the point is longer than s.z.
            EXPECT_NEAR(glm::dot(world - c.position, object->transform().forward()), s.z, 1e-3f * s.z)
                << "depth";

            // The ray through the pixel starts at the camera and passes through that world point.
            const Ray ray = camera->ScreenPointToRay(s);
            ExpectNear(ray.origin, c.position, 1e-4f, "ray origin");
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The direction has length 1, so the ray must be followed for the straight distance
            // and not for the depth s.z.
            const glm::vec3 along = ray.GetPoint(glm::length(world - c.position));
            ExpectNear(along, world, 1e-2f * std::max(1.0f, s.z), "ray through the point");
        }
    }
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneAndSkipsInactiveCameras) {
    SceneObject* other = engine.scene().CreateObject("Other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);

    object->SetActive(false);
    EXPECT_EQ(Camera::main(), untagged) << "any active camera when no tagged one is active";
    // Switching off the component has to count just like an inactive object, which leaves no
    // camera, and main() then returns null.
    untagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    object->SetActive(true);
    // The choice is made anew on asking: the tagged camera is back as soon as its object is
    // active.
    EXPECT_EQ(Camera::main(), camera);
}

}  // namespace
