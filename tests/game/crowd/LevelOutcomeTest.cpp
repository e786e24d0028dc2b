// A level ends once, on the real game scene: a level the reward box has won is not failed afterwards by
// a target that people walked past, and a level a target has failed is not completed afterwards by the
// box. People stuck at a pusher whose barrier stays up, with no moves left, lose the level.
#include <gtest/gtest.h>

#include "game/balls/CourseWorld.h"
#include "game/core/MoneyManager.h"
#include "game/crowd/BoxReward.h"
#include "game/crowd/PeopleMove.h"
#include "game/crowd/PushBehavior.h"
#include "game/crowd/Targe.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/StartPanel.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

using Outcome = game::StartPanel::Outcome;

// One stage with one move. A target that covers only the left part of the lane (x from -3.8 to -0.8)
// at z = 8 and needs 10 people; a dye door at z = 14 and the reward box at z = 22, where the walk ends.
Course PastTheTargetCourse() {
    return Course()
        .Moves(1)
        .Ground(-6, 30)
        .Add("Target", "target", {-2.3f, 0, 8},
             {{"scale", {0.4f, 1, 1}}, {"components", {{{"type", "Targe"}, {"needPeopleNumber", 10}}}}})
        .Add("Door", "dye_door", {0, 0, 14})
        .Add("Box", "reward_box", {0, 0, 22})
        .End({0, 0, 22});
}

bool Shown(engine::Component* panel) {
    return panel && panel->gameObject().activeInHierarchy();
}
bool FailPanelShown() {
    return Shown(game::FailPanel::Panel());
}
bool CompletedShown() {
    return Shown(game::CompletedPanel::Panel());
}

}  // namespace

TEST(LevelOutcome, ALevelTheBoxHasWonIsNotFailedByATargetThePeopleWalkedPast) {
    CourseWorld world(PastTheTargetCourse());
    auto& target = *world.Get<game::Targe>("Course/Target");
    // The only ball, on the right: its people walk past the target, through the door, into the box.
    world.Press({2.5f, 0, 2});
    world.Hold(0.3f);
    world.Release();
    ASSERT_EQ(world.points().NumberPoint(), 0);
    ASSERT_TRUE(world.game().StepUntil(CompletedShown, 20.0f)) << "the box completes the level";
    EXPECT_EQ(target.needPeopleNumber(), 10) << "nobody reached the target";
    // The target, still waiting with no moves left and nobody on the way, does not fail the level now.
    EXPECT_FALSE(world.game().StepUntil(FailPanelShown, 5.0f));
    EXPECT_TRUE(CompletedShown());
    EXPECT_EQ(game::StartPanel::Panel()->LastOutcome(), Outcome::Completed);
}

TEST(LevelOutcome, ALevelATargetHasFailedIsNotCompletedByTheBox) {
    // The box judging: one registered person arrived, two more still away.
    Course course = Course().Ground(-6, 30).Add("Box", "reward_box", {0, 0, 10}).End({0, 0, 10});
    CourseWorld world(course);
    auto& box = *world.Get<game::BoxReward>("Course/Box");
    world.state().number = 3;
    for (const glm::vec3 at : {glm::vec3{0, 0, 7.6f}, glm::vec3{-3, 0, -4}, glm::vec3{3, 0, -4}}) {
        game::PeopleBehavior* person = world.Spawn(at);
        if (at.z < 0) person->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
        world.state().peopleFinal.emplace_back(&person->gameObject());
    }
    ASSERT_TRUE(world.game().StepUntil([&] { return box.isStart(); }, 2.0f));
    const int money = game::MoneyManager::Instance()->Money();

    game::StartPanel::Panel()->Fail();  // as a target does: the crowd goes back to the pool
    EXPECT_TRUE(world.state().peopleFinal.empty());
    world.Hold(5.0f);  // the box judges with nobody left on the way
    EXPECT_FALSE(box.isStart());
    EXPECT_TRUE(FailPanelShown());
    EXPECT_FALSE(CompletedShown());
    EXPECT_EQ(game::StartPanel::Panel()->LastOutcome(), Outcome::Failed);
    EXPECT_EQ(game::MoneyManager::Instance()->Money(), money) << "no bonus for a lost level";
}

TEST(LevelOutcome, PeopleStuckAtAPusherWhoseBarrierStaysUpFailTheLevelWhenNoMovesAreLeft) {
    // The only ball's few people push a block that needs 20 and stand at it and its barrier (lane-wide,
    // 3 m past the block); the target beyond needs 5. Nothing can change any more.
    Course course = Course()
                        .Moves(1)
                        .Ground(-6, 30)
                        .Add("Pusher", "pusher", {0, 0, 6},
                             {{"components", {{{"type", "PushBehavior"}, {"needPeople", 20}}}}})
                        .Add("Target", "target", {0, 0, 20},
                             {{"components", {{{"type", "Targe"}, {"needPeopleNumber", 5}}}}})
                        .End({0, 0, 40});
    CourseWorld world(course);
    auto& pusher = *world.Get<game::PushBehavior>("Course/Pusher");
    world.Press({0.5f, 0, 2});
    world.Hold(0.3f);
    world.Release();
    ASSERT_EQ(world.points().NumberPoint(), 0);
    ASSERT_TRUE(world.game().StepUntil([&] { return pusher.needPeople() < 20; }, 5.0f)) << "nobody pushed";
    EXPECT_TRUE(world.game().StepUntil(FailPanelShown, 10.0f)) << "the level stalls";
    EXPECT_GE(pusher.needPeople(), 1);
    EXPECT_EQ(world.Get<game::Targe>("Course/Target")->needPeopleNumber(), 5);
    EXPECT_EQ(game::StartPanel::Panel()->LastOutcome(), Outcome::Failed);
}
