// What the pieces show of the play, on the real game scene: a cleared target turns green and shows a
// tick while the next one keeps its cyan; the reward box's gold heap rises with its count and coins and
// confetti burst out when it opens; the last stretch's camera glides along with the dye-door crowd,
// forward only.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/balls/CourseWorld.h"
#include "game/crowd/BoxReward.h"
#include "game/crowd/PeopleMove.h"
#include "game/crowd/Targe.h"
#include "game/world/CrowdFollowCamera.h"
#include "game/world/RewardBoxShow.h"
#include "game/world/TargetClearedLook.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

// The path is built below the piece, so "Course/First" reads the renderer of "Course/First/Block".
glm::vec4 BlockColor(CourseWorld& world, const std::string& target) {
    return world.Find(target + "/Block")->GetComponent<engine::MeshRenderer>()->DrawColor();
}

}  // namespace

// Two targets stand 32 apart and only the first is given people, so the second serves as the
// control: a colour change that leaked to other pieces would show on it.
TEST(TargetClearedLook, ACleanedTargetTurnsGreenAndShowsATickTheNextKeepsItsColour) {
    const Course course = Course()
                              .Ground(-6, 20)
                              .Ground(20, 50)
                              .Add("First", "target", {0, 0, 8},
                                   {{"components", {{{"type", "Targe"}, {"needPeopleNumber", 3}}}}})
                              .Add("Second", "target", {0, 0, 40})
                              .End({0, 0, 48});
    CourseWorld world(course);
    // Taken before anyone arrives. It is also the expected colour of the second target at the end,
    // since both targets are made from the same kind of piece.
    const glm::vec4 before = BlockColor(world, "Course/First");
    EXPECT_GT(before.b, before.g)
        << "a target to fill is cyan: neither the red of danger nor the green of done";
    EXPECT_GT(before.g, before.r);
    EXPECT_FALSE(world.Find("Course/First/Tick")->activeSelf()) << "no tick before the clear";
    // One person for each of the three needed, spread across the lane 2 short of the target at z
    // 8. They walk in without any input, and the need falls from 3 to 0.
    for (float x : {-1.0f, 0.0f, 1.0f}) world.Spawn({x, 0, 6});
    ASSERT_TRUE(world.game().StepUntil(
        [&] { return world.Get<game::Targe>("Course/First")->needPeopleNumber() == 0; }, 5.0f));
    // The two holds lie on either side of the switch from number to tick: about 0.5 s after the
    // clear the block is already green but the tick is still off, and 1.5 s after it the tick is
    // on and at full size. Changing the look's timing means changing these holds too.
    world.Hold(0.5f);
    const glm::vec4 cleared = BlockColor(world, "Course/First");
    EXPECT_GT(cleared.g, std::max(cleared.r, cleared.b)) << "the cleared block reads green";
    EXPECT_FALSE(world.Find("Course/First/Tick")->activeSelf()) << "the number is still shown";
    world.Hold(1.0f);
    EXPECT_TRUE(world.Find("Course/First/Tick")->activeInHierarchy());
    EXPECT_NEAR(world.Find("Course/First/Tick")->transform().localScale().x, 1.2f, 0.01f) << "popped to size";
    EXPECT_EQ(BlockColor(world, "Course/Second"), before) << "the shared material is untouched";
}

// Goes through the box's states in order: empty, half full, then opening. Later steps rely on
// earlier ones, since the bursts are counted from zero after the heap has settled.
TEST(RewardBoxShow, TheHeapRisesWithTheCountAndTheOpeningBurstsCoinsAndConfetti) {
    CourseWorld world(Course().Ground(-6, 30).Add("Box", "reward_box", {0, 0, 10}).End({0, 0, 10}));
    auto* show = world.Get<game::RewardBoxShow>("Course/Box");
    engine::SceneObject* heap = world.Find("Course/Box/Heap");
    ASSERT_TRUE(show && heap);
    world.Hold(0.2f);
    EXPECT_FALSE(heap->activeSelf()) << "an empty box shows no heap";

    // This is the expected count that the fill is measured against: 2 arrived out of 4 gives the
    // 0.5 checked below.
    world.state().number = 4;
    // Registers a person in peopleFinal either way. Walkers start at z 7.6, 2.4 short of the box,
    // and go in by themselves; the others stand at z -4 with their mover off, so they are expected
    // but never arrive and the box stays half full.
    auto registered = [&](float x, bool walking) {
        game::PeopleBehavior* p = world.Spawn({x, 0, walking ? 7.6f : -4.0f});
        if (!walking) p->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
        world.state().peopleFinal.emplace_back(&p->gameObject());
    };
    registered(-3, false);
    registered(3, false);
    registered(-0.5f, true);
    registered(0.5f, true);
    ASSERT_TRUE(world.game().StepUntil(
        [&] { return world.Get<game::BoxReward>("Course/Box")->peopleNumber() == 2; }, 3.0f));
    world.Hold(1.5f);  // the heap eases to the count
    EXPECT_NEAR(show->shownFill(), 0.5f, 0.02f) << "half of the expected people arrived";
    EXPECT_TRUE(heap->activeSelf());
    // The heap's height follows the fill shown, not the raw count, so it is compared with
    // shownFill and does not depend on how far the easing has come.
    EXPECT_NEAR(heap->transform().localScale().y, 0.5f * show->fillHeight, 0.05f);
    // Centre minus half the height gives the bottom edge. It has to stay at 0.16 however high the
    // heap is, so the position must rise by half of each gain in height.
    EXPECT_NEAR(heap->transform().localPosition().y - heap->transform().localScale().y * 0.5f, 0.16f, 1e-3f)
        << "the heap stands on the box's floor";

    // The lid starts to open (as the box does when it is full): the bursts go off once.
    auto* coins = world.Find("Course/Box/Coins")->GetComponent<engine::ParticleSystem>();
    auto* confetti = world.Find("Course/Box/Confetti")->GetComponent<engine::ParticleSystem>();
    // Neither count can be negative, so a sum of zero proves that both systems are still empty.
    EXPECT_EQ(coins->particleCount() + confetti->particleCount(), 0);
    // Switched on by hand, because with 2 of 4 people the box is not full and would not open here.
    world.Get<engine::Animator>("Course/Box")->SetEnabled(true);
    world.game().Frame();
    world.game().Frame();
    EXPECT_TRUE(show->burstPlayed());
    // Equality needs exactly one burst with no particle expired yet, which is why the counts are
    // read just two frames after the opening. A second burst would exceed burstCount.
    EXPECT_EQ(coins->particleCount(), coins->burstCount);
    EXPECT_EQ(confetti->particleCount(), confetti->burstCount);
    EXPECT_EQ(coins->sprite != nullptr, true) << "the coins are coins";
}

// The node's own position and rotation are the start pose, and endPosition and endRotation the
// pose at progress 1. The crowd's z between fromZ and toZ decides how far along the camera is.
TEST(CrowdFollowCamera, GlidesWithTheDyeDoorCrowdForwardOnly) {
    Course course = Course().Ground(-6, 60).End({0, 0, 60});
    course.Node({{"name", "Follower"},
                 {"position", {0, 15, 0}},
                 {"rotation", {50, 0, 0}},
                 {"components",
                  {{{"type", "CrowdFollowCamera"},
                    {"fromZ", 20},
                    {"toZ", 40},
                    {"endPosition", {0, 7, 30}},
                    {"endRotation", {40, 0, 0}},
                    {"smoothing", 0.1}}}}});
    CourseWorld world(course);
    auto* follow = world.Get<game::CrowdFollowCamera>("Course/Follower");
    ASSERT_NE(follow, nullptr);
    engine::Transform& camera = follow->transform();

    // Nobody registered yet (people elsewhere do not count): the camera stays.
    world.Spawn({0, 0, 35});
    // If this unregistered person at z 35 counted, the progress would head for (35 - 20) / 20 =
    // 0.75 instead of staying at 0.
    world.Hold(0.5f);
    EXPECT_FLOAT_EQ(follow->progress(), 0.0f);
    EXPECT_EQ(camera.localPosition(), glm::vec3(0, 15, 0));

    struct Case {
        float crowdZ;
        float progress;  // where the camera settles
    };
    // Half way, all the way, then back where it started: it does not go back.
    for (const Case c : {Case{30, 0.5f}, Case{45, 1.0f}, Case{22, 1.0f}}) {
        SCOPED_TRACE(c.crowdZ);
        // People from earlier cases remain in the scene, so the list is emptied to leave this
        // case's person as the only one registered.
        world.state().peopleFinal.clear();
        game::PeopleBehavior* p = world.Spawn({0, 0, c.crowdZ});
        // With the mover off the person stays at crowdZ while the camera eases; walking on would
        // shift the expected progress.
        p->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
        world.state().peopleFinal.emplace_back(&p->gameObject());
        world.Hold(1.5f);
        EXPECT_NEAR(follow->progress(), c.progress, 0.01f);
    }
    // Checked after the crowd has gone back to z 22, so this also shows that the pose itself, not
    // just the progress number, stays at the end.
    EXPECT_NEAR(glm::distance(camera.localPosition(), glm::vec3(0, 7, 30)), 0.0f, 0.05f);
    EXPECT_NEAR(camera.localEulerAngles().x, 40.0f, 0.2f);
}
