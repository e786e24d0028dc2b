// Cheer zones on the real game scene: a person walking in plays the zone's effects, at most once per
// 1.5 s; a person entering during the cool-down neither plays them nor restarts the cool-down.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/balls/CourseWorld.h"

using testing_support::Course;
using testing_support::CourseWorld;

TEST(CheerZone, PlaysForAPersonWalkingInAtMostOncePerCoolDown) {
    Course course = Course().Ground(-6, 30).End({0, 0, 30});
    course.Add("Cheer", "cheer_zone", {0, 0, 3});
    CourseWorld world(course);
    auto* confetti = world.Find("Course/Cheer/ConfettiLeft")->GetComponent<engine::ParticleSystem>();
    const int burst = confetti->burstCount;
    const double start = world.game().time();
    auto at = [&](double t) { world.game().Step(static_cast<float>(start + t - world.game().time())); };
    // Each spawned at z = 1 walks into the zone about 0.3 s later.
    world.Spawn({-1, 0, 1});  // plays at about 0.3 s; the cool-down runs to about 1.8 s
    at(0.5);
    world.Spawn({1, 0, 1});  // walks in at about 0.8 s, during the cool-down
    at(1.1);
    EXPECT_EQ(confetti->particleCount(), burst);  // one burst alive, not two
    at(1.7);
    EXPECT_LT(confetti->particleCount(), burst / 2);  // that burst is fading (1.2 s)
    world.Spawn({0, 0, 1});                           // walks in at about 2.0 s, after the cool-down
    at(2.3);
    EXPECT_EQ(confetti->particleCount(), burst);
}
