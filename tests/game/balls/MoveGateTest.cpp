// Move gates on the real game scene: a stage's target, driving on after its clear, runs into the gate,
// which grants its moves one by one over a second, deactivates itself after the last, and cleans up
// spilled people half a second after the target arrived.
#include <gtest/gtest.h>

#include "CourseWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/balls/AddPointNumber.h"
#include "game/crowd/Targe.h"
#include "game/ui/StartPanel.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

// One stage: a target needing one person at z = 8, the gate at z = 14 (the target gets there about
// 2 s after its clear), the last stretch after it.
Course GateCourse(int moves) {
    return Course()
        .Moves(2)
        .Ground(-6, 5)
        .Ground(18, 30)
        .Add("Target", "target", {0, 0, 8}, {{"components", {{{"type", "Targe"}, {"needPeopleNumber", 1}}}}})
        .Add("Gate", "gate", {0, 0, 14},
             {{"components", {{{"type", "AddPointNumber"}, {"addNumber", moves}}}}})
        .End({0, 0, 28});
}

struct Grants {
    double trigger = -1;        // game time of the frame in which the target was stopped
    std::vector<double> times;  // game times of the counter's rises
    double deactivated = -1;    // game time of the frame after which the gate was inactive
};

// Releases one person towards the target and records the gate's work until `seconds` after the trigger.
Grants RunToTheGate(CourseWorld& world, float secondsAfterTrigger,
                    const std::function<void(double)>& eachFrame = {}) {
    Grants g;
    game::PointManager& points = world.points();
    int last = points.NumberPoint();
    points.PointNumberChange += [&] {
        if (points.NumberPoint() > last) g.times.push_back(world.game().time());
        last = points.NumberPoint();
    };
    auto* target = world.Get<game::Targe>("Course/Target");
    engine::SceneObject* gate = world.Find("Course/Gate");
    world.Press({0, 0, 3});
    world.Release();
    bool driving = false;
    world.game().StepUntil(
        [&] {
            const double now = world.game().time();
            if (target->isMove) driving = true;
            if (driving && !target->isMove && g.trigger < 0) g.trigger = now;
            if (g.deactivated < 0 && !gate->activeSelf()) g.deactivated = now;
            if (eachFrame) eachFrame(g.trigger < 0 ? -1.0 : now - g.trigger);
            return g.trigger >= 0 && now - g.trigger >= secondsAfterTrigger;
        },
        15.0f);
    return g;
}

}  // namespace

TEST(MoveGate, GrantsItsMovesOverOneSecondAndThenDeactivates) {
    // {N, the grants' times after the trigger}
    struct Case {
        int moves;
        std::vector<double> at;
    };
    for (const Case& c :
         {Case{5, {0.0, 0.2, 0.4, 0.6, 0.8}}, Case{1, {0.0}}, Case{3, {0.0, 1.0 / 3, 2.0 / 3}}}) {
        SCOPED_TRACE(c.moves);
        CourseWorld world(GateCourse(c.moves));
        const Grants g = RunToTheGate(world, 1.5f);
        ASSERT_GE(g.trigger, 0) << "the target never reached the gate";
        ASSERT_EQ(g.times.size(), c.at.size());
        for (size_t i = 0; i < c.at.size(); ++i) EXPECT_NEAR(g.times[i] - g.trigger, c.at[i], 0.04) << i;
        // Deactivated in the frame of the last grant.
        EXPECT_NEAR(g.deactivated, g.times.back(), 1e-6);
        EXPECT_EQ(world.points().NumberPoint(), 1 + c.moves);
        // The popup on the HUD.
        EXPECT_EQ(game::StartPanel::Panel()->addMovesNumber->text,
                  "+" + std::to_string(c.moves) + "  MOVES!");
    }
}

TEST(MoveGate, PeopleAndBallsEnteringTheVolumeAreIgnored) {
    // The gate stands across the way, between the press and the far target.
    Course course = Course()
                        .Moves(5)
                        .Ground(-6, 20)
                        .End({0, 0, 40})
                        .Add("Gate", "gate", {0, 0, 6},
                             {{"components", {{{"type", "AddPointNumber"}, {"addNumber", 3}}}}});
    CourseWorld world(course);
    world.Press({0, 0, 3});
    world.Hold(0.5f);
    // Drag the held ball through the gate.
    for (int i = 0; i <= 40; ++i) {
        world.MoveTo({0, 0, 3 + 6.0f * i / 40});
        world.game().Frame();
    }
    world.Release();
    world.Hold(4.0f);  // the people walk through it too
    auto* gate = world.Get<game::AddPointNumber>("Course/Gate");
    EXPECT_FALSE(gate->granting());
    EXPECT_EQ(gate->granted(), 0);
    EXPECT_TRUE(gate->gameObject().activeSelf());
    EXPECT_EQ(world.points().NumberPoint(), 4);
}

TEST(MoveGate, SpilledPeopleArePooledHalfASecondAfterTheTriggerEvenWhenTheGateIsGone) {
    CourseWorld world(GateCourse(1));
    auto* target = world.Get<game::Targe>("Course/Target");
    engine::SceneObject* gate = world.Find("Course/Gate");
    // Two people: one clears the target, the other breaks shortly before the target reaches the gate.
    world.Press({0, 0, 3});
    world.Hold(0.15f);
    world.Release();
    ASSERT_EQ(world.state().allPeople.size(), 2u);
    game::PeopleBehavior* broken = nullptr;
    bool wasActiveAt04 = false, gateGoneAt04 = false;
    RunToTheGate(world, 0.7f, [&](double sinceTrigger) {
        if (!broken && target->isMove && target->transform().position().z > 12.0f) {
            for (const auto& o : world.state().allPeople)
                if (auto* p = o->GetComponent<game::PeopleBehavior>(); p && !p->isEnter) broken = p;
            if (broken) broken->SpillLiquid();
        }
        if (sinceTrigger >= 0.4 && sinceTrigger < 0.42) {
            wasActiveAt04 = broken && broken->gameObject().activeSelf();
            gateGoneAt04 = !gate->activeSelf();
        }
    });
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->isBreak);
    EXPECT_TRUE(wasActiveAt04);  // still fading
    EXPECT_TRUE(gateGoneAt04);   // N = 1: the gate deactivated itself at once
    EXPECT_FALSE(broken->gameObject().activeSelf());
    // The whole person who cleared the target is left alone.
    int whole = 0;
    for (const auto& o : world.state().allPeople)
        if (o->activeSelf() && !o->GetComponent<game::PeopleBehavior>()->isBreak) ++whole;
    EXPECT_EQ(whole, 1);
}

TEST(MoveGate, PullsTheTargetOntoItselfSquareOnDropsItsBarriersAndRaisesItsGroundPiece) {
    // The target stands turned by 10 degrees, so it drives in at a slant; the gate has two barrier
    // walls and a ground piece at height -1.
    Course course =
        Course()
            .Moves(2)
            .Ground(-6, 5)
            .Ground(18, 30)
            .Add("Target", "target", {0, 0, 8},
                 {{"rotation", {0, 10, 0}}, {"components", {{{"type", "Targe"}, {"needPeopleNumber", 1}}}}})
            .Wall(-3.5f, 15, 17, 8, "BarrierL")
            .Wall(3.5f, 15, 17, 8, "BarrierR")
            .Node({{"name", "Lift"},
                   {"position", {0, -1, 16}},
                   {"components",
                    {{{"type", "BoxCollider"}, {"size", {7.6f, 0.2f, 2}}}, {{"type", "GroundUp"}}}}})
            .Add("Gate", "gate", {0, 0, 14},
                 {{"components",
                   {{{"type", "AddPointNumber"},
                     {"addNumber", 2},
                     {"colliderContainer", {"Course/BarrierL", "Course/BarrierR"}},
                     {"groundUp", "Course/Lift"}}}}})
            .End({0, 0, 28});
    CourseWorld world(course);
    auto* target = world.Get<game::Targe>("Course/Target");
    engine::Transform& gate = world.Find("Course/Gate")->transform();
    engine::Transform& lift = world.Find("Course/Lift")->transform();
    auto barrierOn = [&](const char* name) {
        return world.Find(name)->GetComponent<engine::Collider>()->enabled();
    };
    ASSERT_TRUE(barrierOn("Course/BarrierL") && barrierOn("Course/BarrierR"));

    double trigger = -1;
    glm::vec3 enteredAt{0};
    float liftHalfway = 0;
    RunToTheGate(world, 0.6f, [&](double sinceTrigger) {
        if (sinceTrigger >= 0 && trigger < 0) {
            trigger = sinceTrigger;
            enteredAt = target->transform().position();
        }
        if (sinceTrigger >= 0.24 && sinceTrigger < 0.26) liftHalfway = lift.localPosition().y;
    });
    ASSERT_GE(trigger, 0) << "the target never reached the gate";
    EXPECT_GT(std::abs(enteredAt.x - gate.position().x), 0.3f) << "it came in off the gate's centre";
    const glm::vec3 p = target->transform().position();
    EXPECT_NEAR(p.x, gate.position().x, 0.02f);
    EXPECT_NEAR(p.z, gate.position().z, 0.02f);
    const glm::vec3 forward = target->transform().forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-3f) << "turned square to the course";
    ASSERT_NE(target->_rigidbody, nullptr);
    EXPECT_TRUE(target->_rigidbody->isKinematic());
    EXPECT_FALSE(barrierOn("Course/BarrierL"));
    EXPECT_FALSE(barrierOn("Course/BarrierR"));
    EXPECT_GT(liftHalfway, -1.0f);
    EXPECT_LT(liftHalfway, 1.0f);
    EXPECT_NEAR(lift.localPosition().y, 1.0f, 1e-4f) << "raised to height 1 in half a second";
}
