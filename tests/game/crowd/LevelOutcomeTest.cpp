// A level ends once, on the real game scene: a level the reward box has won is not failed afterwards by
// a target that people walked past, and a level a target has failed is not completed afterwards by the
// box. With no moves left, a crowd stuck on its way (at a wall, behind a pusher's barrier that stays
// up) loses the level once nobody has come nearer for a while, a crowd still moving, however slowly,
// keeps it alive, and so does a person counted at a target who walks on.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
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
    // The box judging: one registered person arrived, four more still away, nobody expected (the box
    // would open at its first judgement, after 5 s).
    Course course = Course().Ground(-6, 30).Add("Box", "reward_box", {0, 0, 10}).End({0, 0, 10});
    CourseWorld world(course);
    auto& box = *world.Get<game::BoxReward>("Course/Box");
    world.state().number = 0;
    for (const glm::vec3 at : {glm::vec3{0, 0, 7.6f}, glm::vec3{-3, 0, -4}, glm::vec3{3, 0, -4},
                               glm::vec3{-1, 0, -4}, glm::vec3{1, 0, -4}}) {
        game::PeopleBehavior* person = world.Spawn(at);
        if (at.z < 0) person->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
        world.state().peopleFinal.emplace_back(&person->gameObject());
    }
    ASSERT_TRUE(world.game().StepUntil([&] { return box.isStart(); }, 2.0f));
    const int money = game::MoneyManager::Instance()->Money();

    game::StartPanel::Panel()->Fail();  // as a target does: the crowd goes back to the pool
    world.Hold(5.0f);                   // the box's first judgement finds it full
    EXPECT_FALSE(box.isStart());
    EXPECT_TRUE(FailPanelShown());
    EXPECT_FALSE(CompletedShown());
    EXPECT_EQ(game::StartPanel::Panel()->LastOutcome(), Outcome::Failed);
    EXPECT_EQ(game::MoneyManager::Instance()->Money(), money) << "no bonus for a lost level";
    world.Hold(1.0f);
    EXPECT_FALSE(box.gameObject().GetComponent<engine::Animator>()->enabled()) << "the box stays shut";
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

namespace {

// A course that runs along -x: the crowd is released near the middle of the play surface and walks to
// the end point 30 m to the left, where a target across its way needs 5.
Course SidewaysCourse() {
    return Course()
        .Moves(1)
        .Ground(-6, 30, 60)
        .Add("Target", "target", {-20, 0, 2},
             {{"rotation", {0, 90, 0}}, {"components", {{{"type", "Targe"}, {"needPeopleNumber", 5}}}}})
        .End({-30, 0, 2});
}

// One ball of ten people pressed at `at`; the move it costs is the last.
void ReleaseTheLastBall(CourseWorld& world, glm::vec3 at) {
    world.Press(at);
    world.Hold(1.0f);
    world.Release();
    ASSERT_EQ(world.points().NumberPoint(), 0);
}

}  // namespace

TEST(LevelOutcome, ACrowdStuckOnItsWayWithNoMovesLeftFailsTheLevel) {
    // Stuck before the target, at a wall or behind a pusher's barrier that stays up, on a course that
    // runs sideways: once nobody has come nearer the end point for a few seconds, the level is lost.
    struct Case {
        const char* what;
        Course course;
    };
    const Case cases[] = {
        {"at a wall", SidewaysCourse().Add("Wall", "wall", {-8, 0, 2}, {{"scale", {1, 1, 16}}})},
        {"behind a pusher's barrier",
         SidewaysCourse().Add(
             "Pusher", "pusher", {-6, 0, 2},
             {{"rotation", {0, -90, 0}}, {"components", {{{"type", "PushBehavior"}, {"needPeople", 20}}}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CourseWorld world(c.course);
        ReleaseTheLastBall(world, {0, 0, 2});
        const double released = world.game().time();
        if (!world.game().StepUntil(FailPanelShown, 15.0f)) {
            ADD_FAILURE() << "the level stalls";
            continue;
        }
        // The crowd walks under two seconds to where it stops, then stands for the grace period and the
        // 1.5 s the failed panel takes.
        EXPECT_GE(world.game().time() - released,
                  game::Targe::kStallSeconds + game::Targe::kFailDelaySeconds);
        EXPECT_EQ(world.Get<game::Targe>("Course/Target")->needPeopleNumber(), 5);
        for (game::PeopleBehavior* person : world.People())
            EXPECT_GT(person->transform().position().x, -12.0f);
    }
}

TEST(LevelOutcome, ASlowCrowdBehindARaisedBarrierKeepsTheLevelAliveWhileItMoves) {
    // The last ball's people walk slowly (a metre a second, "blocked" by their own progress check) from
    // far back towards a pusher whose barrier stays up: the level lives while they come nearer, and is
    // lost once they stand at the block and its barrier.
    Course course = Course()
                        .Moves(1)
                        .Ground(-6, 30)
                        .Add("Pusher", "pusher", {0, 0, 6},
                             {{"components", {{{"type", "PushBehavior"}, {"needPeople", 20}}}}})
                        .Add("Target", "target", {0, 0, 20},
                             {{"components", {{{"type", "Targe"}, {"needPeopleNumber", 5}}}}})
                        .End({0, 0, 40});
    CourseWorld world(course);
    ReleaseTheLastBall(world, {0.5f, 0, -3});
    for (game::PeopleBehavior* person : world.People()) person->GetSpeed()->speed = 1.0f;
    EXPECT_FALSE(world.game().StepUntil(FailPanelShown, 8.0f)) << "failed while the crowd still walks";
    EXPECT_TRUE(world.game().StepUntil(FailPanelShown, 12.0f)) << "the level stalls once it stands";
    EXPECT_GE(world.Get<game::PushBehavior>("Course/Pusher")->needPeople(), 1);
}

TEST(LevelOutcome, AFailForAStuckCrowdLooksAgainWhenItIsDue) {
    // The crowd stands at a wall across the lane until the target schedules the fail; then the wall
    // goes. The crowd walks on before the fail is due, so the level lives, and the target is filled.
    Course course = Course()
                        .Moves(1)
                        .Ground(-6, 30)
                        .Add("Wall", "wall", {0, 0, 8}, {{"scale", {16, 1, 1}}})
                        .Add("Target", "target", {0, 0, 16},
                             {{"components", {{{"type", "Targe"}, {"needPeopleNumber", 5}}}}})
                        .End({0, 0, 40});
    CourseWorld world(course);
    auto& target = *world.Get<game::Targe>("Course/Target");
    ReleaseTheLastBall(world, {0.5f, 0, 2});
    ASSERT_TRUE(world.game().StepUntil([&] { return !target.FailCheckArmed(); }, 12.0f));
    world.Find("Course/Wall")->SetActive(false);
    EXPECT_FALSE(world.game().StepUntil(FailPanelShown, 4.0f));
    EXPECT_EQ(target.needPeopleNumber(), 0);
}

TEST(LevelOutcome, ACountedPersonStillWalkingKeepsTheLevelAlive) {
    // The only person on the course brushes the edge of a target that covers the left of the lane: it
    // counts there and walks on, through the dye door into the box, with no moves left. While it walks
    // it is still on its way, so the target does not fail the level and the box wins it.
    CourseWorld world(PastTheTargetCourse());
    auto& target = *world.Get<game::Targe>("Course/Target");
    game::PeopleBehavior* person = world.Spawn({-0.9f, 0, 2});
    world.points().SetNumberPoint(0);
    ASSERT_TRUE(world.game().StepUntil([&] { return person->isEnter; }, 3.0f))
        << "it never touched the target";
    EXPECT_EQ(target.needPeopleNumber(), 9);
    ASSERT_TRUE(world.game().StepUntil(CompletedShown, 10.0f));
    EXPECT_EQ(game::StartPanel::Panel()->LastOutcome(), Outcome::Completed);
    EXPECT_EQ(world.state().peopleTouched.size(), 1u);
}
