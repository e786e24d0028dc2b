// Traps and rotating obstacles on the real game scene: the bouncing trap's turn off walls, people who do
// not deflect it, the circling trap with one of its speeds at 0, and the default spin.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Rigidbody.h"
#include "game/balls/CourseWorld.h"
#include "game/crowd/PeopleMove.h"
#include "game/crowd/obstacleRotation.h"

using testing_support::Course;
using testing_support::CourseWorld;
using json = nlohmann::json;

namespace {

// A bouncing trap floating at z = 4, starting at 45 degrees between +x and +z.
json TrapNode(int layer) {
    return {{"name", "Trap"},
            {"layer", layer},
            {"position", {0, 0.6f, 4}},
            {"components",
             {{{"type", "SphereCollider"}, {"radius", 0.4f}},
              {{"type", "Rigidbody"}, {"useGravity", false}, {"constraints", 116}},
              {{"type", "TrapBehavior"}}}}};
}

// The trap with a wall on its right.
Course TrapCourse(int trapLayer = 10) {
    return Course()
        .Ground(-6, 30)
        .Wall(3.25f, -6, 30, 8, "Right")  // inner face at x = 3
        .Node(TrapNode(trapLayer))
        .End({0, 0, 60});
}

glm::vec3 Velocity(CourseWorld& world) {
    return world.Find("Course/Trap")->GetComponent<engine::Rigidbody>()->velocity();
}

float Yaw(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TEST(BouncingTrap, ABounceOffAnAxisAlignedWallTurnsByARandomWholeStepAndKeepsItsSpeed) {
    // The trap starts at level load and meets the wall during the intro: its first bounce is the one seen.
    std::set<int> turns;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        testing_support::HarnessOptions options;
        options.seed = seed;
        CourseWorld world(std::vector{TrapCourse()}, options);
        EXPECT_NEAR(glm::length(Velocity(world)), 5.0f, 1e-3f);
        ASSERT_TRUE(world.game().StepUntil([&] { return Velocity(world).x < 0; }, 3.0f)) << "no bounce";
        world.game().Frames(3);
        const glm::vec3 v = Velocity(world);
        EXPECT_NEAR(glm::length(v), 5.0f, 1e-3f);
        // Mirrored heading (-a, a) with a whole number from -2 to 2 added to z before normalising.
        const float a = 5.0f / std::sqrt(2.0f);
        int best = 99;
        float bestError = 1e9f;
        for (int k = -2; k <= 2; ++k) {
            const float error = glm::length(glm::normalize(v) - glm::normalize(glm::vec3(-a, 0, a + k)));
            if (error < bestError) bestError = error, best = k;
        }
        EXPECT_LT(bestError, 0.01f);
        turns.insert(best);
    }
    EXPECT_GE(turns.size(), 2u);  // the turn is drawn, not fixed
}

TEST(BouncingTrap, PeopleDoNotDeflectIt) {
    // The trap on a layer of its own so that the person it meets does not break; a light person
    // standing 1.5 m ahead of it.
    CourseWorld world(TrapCourse(12));
    const glm::vec3 before = glm::normalize(Velocity(world));
    const glm::vec3 trap = world.Find("Course/Trap")->transform().position();
    const glm::vec3 at = trap + before * 1.5f;
    game::PeopleBehavior* person = world.Spawn({at.x, 0, at.z});
    person->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
    person->rigidbodySelf->SetMass(0.01f);
    world.Hold(0.6f);  // through the person
    const glm::vec3 p = person->transform().position();
    EXPECT_GT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)), 0.05f)
        << "the trap never reached the person";
    EXPECT_GT(glm::dot(glm::normalize(Velocity(world)), before), std::cos(glm::radians(3.0f)));
    EXPECT_NEAR(glm::length(Velocity(world)), 5.0f, 1e-3f);
}

TEST(CirclingTrap, WithOneSpeedAtZeroItOnlyCirclesOrOnlySpins) {
    struct Case {
        float circle, spin;
    };
    for (const Case c : {Case{90, 0}, Case{0, 90}}) {
        SCOPED_TRACE(c.circle);
        Course course = Course().Ground(-6, 30).End({0, 0, 60});
        course.Node({{"name", "Pivot"}, {"position", {0, 0, 10}}});
        course.Node({{"name", "Blade"},
                     {"position", {3, 0.5f, 10}},
                     {"components",
                      {{{"type", "TrapTwo"},
                        {"aixTransform", "Course/Pivot"},
                        {"speed1", c.circle},
                        {"speed2", c.spin}}}}});
        CourseWorld world(course);
        engine::Transform& blade = world.Find("Course/Blade")->transform();
        const glm::vec3 pivot = world.Find("Course/Pivot")->transform().position();
        const glm::vec3 flat(1, 0, 1);
        const glm::vec3 from = (blade.position() - pivot) * flat;
        const float yaw0 = Yaw(blade);
        world.Hold(1.0f);
        const glm::vec3 to = (blade.position() - pivot) * flat;
        const float turned = glm::degrees(
            std::acos(glm::clamp(glm::dot(glm::normalize(from), glm::normalize(to)), -1.0f, 1.0f)));
        float yawTurn = std::abs(Yaw(blade) - yaw0);
        if (yawTurn > 180) yawTurn = 360 - yawTurn;
        EXPECT_NEAR(glm::length(to), 3.0f, 1e-3f);
        EXPECT_NEAR(blade.position().y, 0.5f, 1e-4f);
        if (c.circle > 0) {
            EXPECT_NEAR(turned, 90.0f, 2.0f);    // round the pivot
            EXPECT_NEAR(yawTurn, turned, 0.1f);  // its facing turns with the circle and no more
        } else {
            EXPECT_NEAR(turned, 0.0f, 1e-3f);  // in place
            EXPECT_NEAR(yawTurn, 90.0f, 2.0f);
        }
    }
}

TEST(SpinningObstacle, WithoutALevelValueItSpinsAtThirtyDegreesPerSecond) {
    Course course = Course().Ground(-6, 30).End({0, 0, 60});
    course.Node(
        {{"name", "Spinner"}, {"position", {0, 0, 10}}, {"components", {{{"type", "obstacleRotation"}}}}});
    CourseWorld world(course);
    engine::Transform& spinner = world.Find("Course/Spinner")->transform();
    const float yaw0 = Yaw(spinner);
    world.Hold(1.0f);
    float turn = std::abs(Yaw(spinner) - yaw0);
    if (turn > 180) turn = 360 - turn;
    EXPECT_NEAR(turn, 30.0f, 0.6f);
    EXPECT_EQ(world.Find("Course/Spinner")->GetComponent<game::obstacleRotation>()->angle, 30.0f);
}

TEST(BouncingTrap, ABounceOffASlantedWallTakesThePlainMirroredHeading) {
    // Instead of the straight wall, one turned by 22.5 degrees on the trap's right: the bounce (during
    // the intro, as in the test above) changes the sizes of the heading's x and z parts by far more than
    // 0.2, so nothing random is added, whatever the seed.
    constexpr float kSlant = 22.5f;
    const glm::vec3 in = glm::normalize(glm::vec3(1, 0, 1));
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        testing_support::HarnessOptions options;
        options.seed = seed;
        Course course = Course().Ground(-6, 30).End({0, 0, 60});
        course.Node(TrapNode(10));
        course.Node(
            {{"name", "Slant"},
             {"layer", 8},
             {"position", {2.3f, 0, 6}},
             {"rotation", {0, kSlant, 0}},
             {"components", {{{"type", "BoxCollider"}, {"center", {0, 0.6f, 0}}, {"size", {0.5f, 2, 8}}}}}});
        CourseWorld world(std::vector{course}, options);
        const glm::vec3 normal = -world.Find("Course/Slant")->transform().right();  // the face the trap meets
        const glm::vec3 mirrored = glm::normalize(in - 2.0f * glm::dot(in, normal) * normal);
        const glm::vec3 v = Velocity(world);
        EXPECT_NEAR(glm::length(v), 5.0f, 1e-3f);
        EXPECT_LT(glm::length(glm::normalize(v) - mirrored), 0.02f)
            << "heading " << v.x << ", " << v.z << " instead of " << mirrored.x << ", " << mirrored.z;
    }
}

TEST(SpinningObstacle, TheFourBladedOneTurnsSixtyDegreesPerSecondAboutItsFirstChildsUpAxis) {
    // Child 0 is tipped over so that its up axis is the world's -x: the obstacle turns like a wheel.
    Course course = Course().Ground(-6, 30).End({0, 0, 60});
    course.Node({{"name", "Wheel"},
                 {"position", {0, 1, 10}},
                 {"components", {{{"type", "obstacleRotate4"}}}},
                 {"children", {{{"name", "Axis"}, {"rotation", {0, 0, 90}}}}}});
    CourseWorld world(course);
    engine::Transform& wheel = world.Find("Course/Wheel")->transform();
    const glm::vec3 axis = wheel.GetChild(0)->up();
    ASSERT_NEAR(std::abs(axis.x), 1.0f, 1e-4f);
    const glm::vec3 forward0 = wheel.forward();
    const glm::vec3 at = wheel.position();
    world.Hold(1.0f);
    const glm::vec3 forward1 = wheel.forward();
    const float turned = glm::degrees(std::acos(glm::clamp(glm::dot(forward0, forward1), -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 60.0f, 1.0f);
    EXPECT_NEAR(forward1.x, 0.0f, 1e-4f) << "about the x axis only";
    EXPECT_LT(glm::length(wheel.GetChild(0)->up() - axis), 1e-4f) << "the axis itself stays";
    EXPECT_LT(glm::distance(wheel.position(), at), 1e-4f) << "in place";
}
