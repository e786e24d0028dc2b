// The billboard on the real game scene: every object with LookForCamera faces back along the camera's
// view with the camera's up, wherever it stands.
#include <gtest/gtest.h>

#include "CourseWorld.h"
#include "engine/render/Camera.h"

using testing_support::Course;
using testing_support::CourseWorld;

TEST(Billboard, EveryCarrierGetsTheSameRotationFacingBackAlongTheView) {
    Course course = Course().Ground(-6, 30).End({0, 0, 60});
    for (const auto& [name, x, z] : {std::tuple{"SignA", -3.0f, 2.0f}, std::tuple{"SignB", 3.0f, 12.0f}})
        course.Node({{"name", name},
                     {"position", {x, 1, z}},
                     {"rotation", {0, 90, 0}},
                     {"components", {{{"type", "LookForCamera"}}}}});
    CourseWorld world(course);
    world.game().Frames(2);
    const engine::Transform& view = engine::Camera::main()->transform();
    const engine::Transform& a = world.Find("Course/SignA")->transform();
    const engine::Transform& b = world.Find("Course/SignB")->transform();
    for (const engine::Transform* sign : {&a, &b}) {
        EXPECT_NEAR(glm::dot(sign->forward(), -view.forward()), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(sign->up(), view.up()), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(std::abs(glm::dot(a.rotation(), b.rotation())), 1.0f, 1e-5f);
}
