// Pusher blocks on the real game scene: each distinct person counts once and slides the block on by
// 0.05 when it starts sliding; at zero the barrier collapses, and people joining later still slide it without
// counting.
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "game/balls/CourseWorld.h"
#include "game/crowd/PeopleMove.h"
#include "game/crowd/PushBehavior.h"

using testing_support::Course;
using testing_support::CourseWorld;

TEST(PusherBlock, EachPersonCountsOnceAndTheBarrierCollapsesAtZero) {
    Course course = Course()
                        .Ground(-6, 30)
                        .End({0, 0, 30})
                        .Add("Pusher", "pusher", {0, 0, 6},
                             {{"components", {{{"type", "PushBehavior"}, {"needPeople", 3}}}}});
    CourseWorld world(course);
    auto* block = world.Get<game::PushBehavior>("Course/Pusher");
    engine::Transform& barrier = world.Find("Course/Pusher/Barrier")->transform();
    const float z0 = block->transform().localPosition().z;
    std::vector<game::PeopleBehavior*> people;
    for (float x : {-0.8f, 0.0f, 0.8f}) people.push_back(world.Spawn({x, 0, 4.5f}));
    world.Hold(2.0f);  // they walk into the block and keep pushing it
    EXPECT_EQ(block->needPeople(), 0);
    EXPECT_EQ(world.Find("Course/Pusher/Label")->GetComponent<engine::TextMesh>()->text, "0");
    for (auto* p : people) EXPECT_EQ(p->pushBehavior, block);
    EXPECT_NEAR(barrier.localScale().x, 0.0f, 1e-4f);
    // The block slid on; arrivals within one slide's half second share it (each slide aims 0.05 past
    // where the block is when it starts).
    const float slid = block->transform().localPosition().z - z0;
    EXPECT_GE(slid, 0.05f - 1e-4f);
    EXPECT_LE(slid, 3 * 0.05f + 1e-4f);

    // Someone who joins through a pushing neighbour later is still added: no count below 0, one more slide.
    game::PeopleBehavior* late = world.Spawn({3, 0, 0});
    late->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
    block->addPeople(late);
    block->addPeople(late);  // once per person
    block->addPeople(people[0]);
    world.Hold(0.6f);
    EXPECT_EQ(block->needPeople(), 0);
    EXPECT_NEAR(block->transform().localPosition().z - z0, slid + 0.05f, 1e-4f);
}

TEST(PusherBlock, APersonWalkingIntoAPusherJoinsTheBlockThroughThatContact) {
    // The block needs one: the first person opens it, so the block itself ignores every later contact.
    Course course = Course()
                        .Ground(-6, 30)
                        .End({0, 0, 30})
                        .Add("Pusher", "pusher", {0, 0, 6},
                             {{"components", {{{"type", "PushBehavior"}, {"needPeople", 1}}}}});
    CourseWorld world(course);
    auto* block = world.Get<game::PushBehavior>("Course/Pusher");
    game::PeopleBehavior* first = world.Spawn({0, 0, 4.5f});
    ASSERT_TRUE(world.game().StepUntil([&] { return first->pushBehavior == block; }, 2.0f));
    ASSERT_EQ(block->needPeople(), 0);
    world.Hold(0.6f);  // its slide is over
    const float z = block->transform().localPosition().z;
    // Right behind it: the newcomer runs into the pusher's back.
    game::PeopleBehavior* late = world.Spawn({0, 0, 1.0f});
    EXPECT_TRUE(world.game().StepUntil([&] { return late->pushBehavior == block; }, 2.0f))
        << "not joined through the pusher";
    EXPECT_EQ(block->needPeople(), 0);
    world.Hold(0.6f);
    EXPECT_GT(block->transform().localPosition().z, z + 0.04f) << "one more slide";
}
