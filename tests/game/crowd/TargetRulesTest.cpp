// A stage's target on the real game scene: what one arrival does to its number, when a level is lost
// (and when it is not), the timeline of a stage clear, and a retry after a loss.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/balls/CourseWorld.h"
#include "game/core/CameraManager.h"
#include "game/core/MoneyManager.h"
#include "game/crowd/PeopleMove.h"
#include "game/crowd/Targe.h"
#include "game/ui/FailPanel.h"
#include "game/ui/StartPanel.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

// Two stages; the first ends at a target across the lane at z = 8 that needs `needed` people.
Course TargetCourse(int needed, int moves = 10, float timer = 5.0f) {
    return Course()
        .Moves(moves)
        .Ground(-6, 20)
        .Ground(22, 40)
        .Add("Target", "target", {0, 0, 8},
             {{"components", {{{"type", "Targe"}, {"needPeopleNumber", needed}, {"timer", timer}}}}})
        .End({0, 0, 60});
}

game::Targe& TargetOf(CourseWorld& world) {
    return *world.Get<game::Targe>("Course/Target");
}

std::string Label(CourseWorld& world) {
    auto* label = world.Get<engine::TextMesh>("Course/Target/Label");
    return label ? label->text : "(no label)";
}

bool FailShown() {
    game::FailPanel* panel = game::FailPanel::Panel();
    return panel && panel->gameObject().activeInHierarchy();
}

// Steps until `seconds` have passed since `from` (game time).
void Until(CourseWorld& world, double from, double seconds) {
    while (world.game().time() < from + seconds - 1e-6) world.game().Frame();
}

}  // namespace

TEST(TargetCount, OneArrivalLowersTheNumberWithinZeroToAThousand) {
    struct Case {
        int needed;
        std::string before, after;
        bool clears;
    };
    // A negative count never reaches a target: the content loader refuses it (tests/e2e/BadContentTest).
    for (const Case& c : {Case{10, "10", "9", false}, Case{1, "1", "0", true}, Case{0, "0", "0", true},
                          Case{5000, "5000", "1000", false}}) {
        SCOPED_TRACE(c.needed);
        CourseWorld world(TargetCourse(c.needed));
        game::Targe& target = TargetOf(world);
        EXPECT_EQ(Label(world), c.before);
        const int money = game::MoneyManager::Instance()->Money();
        world.Spawn({0, 0, 6.5f});  // walks into the target at once
        ASSERT_TRUE(world.game().StepUntil(
            [&] { return game::MoneyManager::Instance()->Money() == money + 1; }, 2.0f))
            << "the arrival pays";
        world.game().Frames(2);  // a clear starts the drive one physics step later
        EXPECT_EQ(target.needPeopleNumber(), std::stoi(c.after));
        EXPECT_EQ(Label(world), c.after);
        EXPECT_EQ(target.isMove, c.clears);
    }
}

TEST(TargetLoss, TheFailedPanelComesOnceOneAndAHalfSecondsAfterNoMovesAndNobodyOnTheWay) {
    // Each case starts by taking the last move at t0, then plays `during` at 0.5 s; the failed panel
    // shows 1.5 s after the first frame with no moves and nobody on the way, or never.
    struct Case {
        const char* what;
        int needed;
        std::function<void(CourseWorld&)> before;  // before t0
        std::function<void(CourseWorld&)> during;  // at t0 + 0.5 s
        bool fails;
    };
    const auto nothing = [](CourseWorld&) {};
    const Case cases[] = {
        {"nobody on the way", 10, nothing, nothing, true},
        {"moves gained during the delay do not cancel it", 10, nothing,
         [](CourseWorld& w) { w.points().SetNumberPoint(3); }, true},
        {"the target finished during the delay cancels it", 2, nothing,
         [](CourseWorld& w) {
             TargetOf(w).Reduce();
             TargetOf(w).Reduce();
         },
         false},
        {"a person still walking keeps the level alive", 10,
         [](CourseWorld& w) {
             w.Spawn({0, 0, -5});
         },
         nothing, false},
        {"a person stuck before the target keeps it alive, stuck or not", 10,
         [](CourseWorld& w) {
             game::PeopleBehavior* p = w.Spawn({3, 0, -5});
             p->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
         },
         nothing, false},
        {"a target that needs nobody never fails", 0, nothing, nothing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CourseWorld world(TargetCourse(c.needed));
        c.before(world);
        world.points().SetNumberPoint(0);
        const double t0 = world.game().time();
        Until(world, t0, 0.5);
        c.during(world);
        Until(world, t0, 1.45);
        EXPECT_FALSE(FailShown()) << "not before 1.5 s";
        Until(world, t0, 1.6);
        EXPECT_EQ(FailShown(), c.fails);
        if (!c.fails) {
            Until(world, t0, 3.0);
            EXPECT_FALSE(FailShown()) << "nor later";
            continue;
        }
        // It fires once: with the panel put away and the same target still there, it does not return.
        game::FailPanel::Panel()->gameObject().SetActive(false);
        game::StartPanel::Panel()->gameObject().SetActive(true);
        Until(world, t0, 5.0);
        EXPECT_FALSE(FailShown());
    }
}

TEST(TargetClear, TheStageClearRunsItsDelayedStepsOnTime) {
    // timer 2.5 s from the start of the drive to emptying peopleTouched (5 s unless the level sets it).
    CourseWorld world(TargetCourse(2, 10, 2.5f));
    game::Targe& target = TargetOf(world);
    auto& cameras = game::CameraManager::Instance()->cameraContainer();
    const size_t camerasBefore = cameras.size();
    engine::SceneObject* banner = game::StartPanel::Panel()->canMoves;
    ASSERT_NE(banner, nullptr);
    banner->SetActive(true);  // as a move gate leaves it
    game::PeopleBehavior* first = world.Spawn({-2, 0, 6.5f});
    ASSERT_TRUE(world.game().StepUntil([&] { return world.state().peopleTouched.size() == 1; }, 2.0f));
    game::PeopleBehavior* person = world.Spawn({2, 0, 6.5f});
    ASSERT_TRUE(world.game().StepUntil([&] { return target.needPeopleNumber() == 0; }, 2.0f));
    const double cleared = world.game().time();
    EXPECT_FALSE(world.points().startBool) << "input off at the clear";
    for (auto* p : {first, person}) {
        EXPECT_TRUE(p->NewScence()) << "every person is between stages";
        EXPECT_EQ(p->touchTarge, nullptr);
    }
    EXPECT_FALSE(target.isMove);

    // One frame time later; counted inside a physics step, that is the step's 0.02 s.
    ASSERT_TRUE(world.game().StepUntil([&] { return target.isMove; }, 0.1f));
    EXPECT_LE(world.game().time() - cleared, 0.04);
    EXPECT_NEAR(target.moveTimer, 10.0f, 0.05f);
    EXPECT_EQ(cameras.size(), camerasBefore - 1) << "the next stage's camera took over";

    engine::Transform& label = world.Get<engine::TextMesh>("Course/Target/Label")->transform();
    Until(world, cleared, 0.95);
    EXPECT_FLOAT_EQ(label.localScale().x, 1.0f);
    Until(world, cleared, 1.3);
    EXPECT_LT(label.localScale().x, 1.0f) << "the label shrinks from 1 s";
    Until(world, cleared, 1.6);
    EXPECT_NEAR(label.localScale().x, 0.0f, 1e-4f);

    world.state().peopleFinal.emplace_back(&person->gameObject());  // as a dye door registers it
    ASSERT_EQ(world.state().peopleTouched.size(), 1u) << "the first person, counted before the clear";
    Until(world, cleared, 2.45);
    EXPECT_FALSE(world.state().peopleTouched.empty());
    Until(world, cleared, 2.6);
    EXPECT_TRUE(world.state().peopleTouched.empty()) << "emptied `timer` seconds after the drive began";
    EXPECT_EQ(world.state().number, 1);

    Until(world, cleared, 5.9);
    EXPECT_FALSE(world.points().startBool);
    EXPECT_TRUE(banner->activeSelf());
    Until(world, cleared, 6.05);
    EXPECT_TRUE(world.points().startBool) << "input back 6 s after the clear";
    Until(world, cleared, 6.4);
    EXPECT_FALSE(banner->activeSelf()) << "the moves banner shrank away";
}

TEST(TargetClear, ATargetStoppedAtItsGateTakesNoMoreArrivalsThroughNeighboursAndStaysThere) {
    // One stage's target needing one, its gate at z = 14; beyond it a person still counted at that
    // target (as people who reached it during its drive are) stands in the way of a newcomer.
    Course course = TargetCourse(1).Add("Gate", "gate", {0, 0, 14},
                                        {{"components", {{{"type", "AddPointNumber"}, {"addNumber", 1}}}}});
    CourseWorld world(course);
    game::Targe& target = TargetOf(world);
    world.Spawn({0, 0, 6.5f});
    ASSERT_TRUE(world.game().StepUntil([&] { return target.isMove; }, 2.0f));
    ASSERT_TRUE(world.game().StepUntil([&] { return !target.isMove; }, 5.0f)) << "the gate stops it";
    world.Hold(1.0f);  // pulled onto the gate
    ASSERT_FALSE(target.TakesArrivals());
    const glm::vec3 atGate = target.transform().position();

    game::PeopleBehavior* counted = world.Spawn({0, 0, 26});
    counted->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
    counted->isEnter = true;
    counted->touchTarge = &target;
    game::PeopleBehavior* newcomer = world.Spawn({0, 0, 22});  // walks into the counted one
    world.Hold(2.0f);
    EXPECT_GT(newcomer->transform().position().z, 24.5f) << "the newcomer never got there";
    EXPECT_EQ(newcomer->touchTarge, nullptr) << "counted at a target that is done";
    EXPECT_FALSE(newcomer->isEnter);
    EXPECT_LT(glm::distance(target.transform().position(), atGate), 0.01f) << "the target crept on";
}

TEST(TargetStall, PeopleStandingAgainstATargetThatShowsOneAreFinishedByOneMoreSmallBall) {
    CourseWorld world(TargetCourse(4, 5));
    game::Targe& target = TargetOf(world);
    auto tap = [&](glm::vec3 at) {
        world.Press(at);
        world.Release();
    };
    for (float x : {-2.0f, 0.0f, 2.0f}) tap({x, 0, 2});
    ASSERT_TRUE(world.game().StepUntil([&] { return target.needPeopleNumber() == 1; }, 5.0f));
    world.Hold(2.0f);  // they stand pushing against it
    for (auto* p : world.People()) EXPECT_TRUE(p->isBlocked);
    EXPECT_EQ(Label(world), "1");
    EXPECT_EQ(world.points().NumberPoint(), 2);
    EXPECT_FALSE(FailShown());

    tap({3, 0, 2});  // one person, off to the side of the pile
    EXPECT_TRUE(world.game().StepUntil([&] { return target.needPeopleNumber() == 0; }, 5.0f));
    EXPECT_TRUE(world.game().StepUntil([&] { return target.isMove; }, 0.1f)) << "the stage is cleared";
    world.Hold(3.0f);
    EXPECT_FALSE(FailShown());
}

TEST(TargetRetry, ARetryAfterALossJudgesOnlyTheRetrysOwnPeople) {
    // A barrier holds back people released on the left half; the right half walks into the target.
    Course course = TargetCourse(10, 3);
    course.Add("Barrier", "wall", {-3, 0, 5}, {{"scale", {14, 1, 1}}});  // x from -6.5 to 0.5
    CourseWorld world(course);
    auto tap = [&](glm::vec3 at) {
        world.Press(at);
        world.Release();
        world.Hold(0.2f);
    };
    // The first try: three one-person balls into the target; nobody is left on the way and no moves.
    for (float x : {1.5f, 2.5f, 3.5f}) tap({x, 0, 2});
    ASSERT_TRUE(world.game().StepUntil(FailShown, 12.0f)) << "the first try is lost";
    EXPECT_EQ(TargetOf(world).needPeopleNumber(), 7);

    ASSERT_TRUE(world.game().TapUi("Canvas_UIManager/FailPanel/tryAgain"));
    world.Hold(0.2f);
    ASSERT_FALSE(FailShown());
    world.WaitForIntro();
    // The retry's balls of the same three colours get the same three people from the pool; they are
    // held back by the barrier and so are still on their way, until they have stood there for the
    // target's grace period (taken as stale arrivals, they would fail the level two seconds earlier).
    for (float x : {-1.5f, -2.5f, -3.5f}) tap({x, 0, 2});
    EXPECT_EQ(world.points().NumberPoint(), 0);
    EXPECT_FALSE(world.game().StepUntil(FailShown, game::Targe::kStallSeconds))
        << "the level is lost while people are on the way";
    int held = 0;
    for (auto* p : world.People()) held += (p->isBlocked && !p->isEnter) ? 1 : 0;
    EXPECT_EQ(held, 3) << "all three stand at the barrier";
    EXPECT_EQ(TargetOf(world).needPeopleNumber(), 10);
}
