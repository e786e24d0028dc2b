// People on the real game scene: counting at a target (directly and through counted neighbours),
// hazards and the reward box, people between stages, the progress check, growth per stage and the pool
// handing a broken person out again.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/balls/CourseWorld.h"
#include "game/core/CameraManager.h"
#include "game/core/MoneyManager.h"
#include "game/crowd/PeopleMove.h"
#include "game/crowd/Targe.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

// A target needing many people at z = 8 across the course; the walk ends behind it.
Course TargetCourse() {
    return Course()
        .Ground(-6, 30)
        .Add("Target", "target", {0, 0, 8},
             {{"components", {{{"type", "Targe"}, {"needPeopleNumber", 100}}}}})
        .Add("Spikes", "hazard", {-5, 0, 2})
        .Add("Box", "reward_box", {6, 0, 2})
        .End({0, 0, 30});
}

int Counted(CourseWorld& world) {
    int n = 0;
    for (auto* p : world.People()) n += p->isEnter ? 1 : 0;
    return n;
}

// Holds the person still where the test puts it: no walking, moved only by the test.
void Pin(game::PeopleBehavior& person) {
    person.gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
    person.rigidbodySelf->SetKinematic(true);
}

}  // namespace

TEST(PeopleCounting, EachPersonCountsOnceDirectlyOrThroughACountedNeighbour) {
    CourseWorld world(TargetCourse());
    auto* target = world.Get<game::Targe>("Course/Target");
    const int money = game::MoneyManager::Instance()->Money();
    world.Press({0, 0, 3});
    world.Hold(2.5f);  // 24 people: more than one row across the target
    world.Release();
    world.Hold(6.0f);
    const int counted = Counted(world);
    EXPECT_GE(counted, 16);
    EXPECT_EQ(target->needPeopleNumber(), 100 - counted);
    EXPECT_EQ(game::MoneyManager::Instance()->Money() - money, counted);
    EXPECT_EQ(world.state().peopleTouched.size(), static_cast<size_t>(counted));
    // The pile is deeper than one row: some were counted by touching someone counted before them.
    const float face = target->transform().position().z - 0.4f;
    int behind = 0;
    for (auto* p : world.People())
        if (p->isEnter && p->transform().position().z < face - 0.6f) ++behind;  // a row is 0.5 deep
    EXPECT_GE(behind, 1);
    // Standing in the pile adds nothing more.
    world.Hold(2.0f);
    EXPECT_EQ(target->needPeopleNumber(), 100 - Counted(world));
}

TEST(PeopleCounting, PeopleBetweenStagesCountNowhere) {
    CourseWorld world(TargetCourse());
    auto* target = world.Get<game::Targe>("Course/Target");
    game::PeopleBehavior* first = world.Spawn({0, 0, 6.5f});
    world.Hold(1.0f);
    ASSERT_TRUE(first->isEnter);
    ASSERT_EQ(target->needPeopleNumber(), 99);
    const int money = game::MoneyManager::Instance()->Money();
    // Newcomers between stages walk into the target and into the counted person: nothing counts.
    std::vector<game::PeopleBehavior*> late;
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        late.push_back(world.Spawn({x, 0, 5.5f}));
        late.back()->SetNewScence(true);
    }
    world.Hold(2.0f);
    EXPECT_EQ(target->needPeopleNumber(), 99);
    for (auto* p : late) EXPECT_FALSE(p->isEnter);
    EXPECT_EQ(game::MoneyManager::Instance()->Money(), money);
}

TEST(PeopleBreaking, HazardsSpareCountedPeopleButTheRewardBoxBreaksEveryone) {
    struct Case {
        const char* what;
        bool counted;
        glm::vec3 into;
        bool breaks;
        float splashScale;
    };
    for (const Case c : {Case{"walking into spikes", false, {-5, 0.3f, 2}, true, 1.0f},
                         Case{"counted into spikes", true, {-5, 0.3f, 2}, false, 1.0f},
                         Case{"counted into the box", true, {6, 0.3f, 1}, true, 2.0f}}) {
        SCOPED_TRACE(c.what);
        CourseWorld world(TargetCourse());
        game::PeopleBehavior* person = world.Spawn({0, 0, c.counted ? 6.5f : -2.0f});
        world.Hold(1.0f);
        ASSERT_EQ(person->isEnter, c.counted);
        person->transform().SetPosition(c.into);
        world.Hold(0.2f);
        EXPECT_EQ(person->isBreak, c.breaks);
        if (c.breaks) {
            EXPECT_FALSE(person->gameObject().GetComponent<engine::Collider>()->enabled());
            EXPECT_FLOAT_EQ(person->_particleSystem->transform().localScale().x, c.splashScale);
            world.Hold(2.0f);  // the splash fades, then the person is back in the pool
            EXPECT_FALSE(person->gameObject().activeSelf());
        }
    }
}

TEST(PeopleProgress, MoreThanTwoUnitsAlongZInOneCheckIsProgress) {
    CourseWorld world(TargetCourse());
    game::PeopleBehavior* person = world.Spawn({3, 0, 0});
    Pin(*person);
    world.Hold(1.5f);  // the first check, one second after creation, saw no progress
    EXPECT_TRUE(person->isBlocked);
    // One move half-way between two checks; the next check judges it. {z after the move, blocked}
    struct Step {
        float z;
        bool blocked;
    };
    for (const Step s :
         {Step{2.0f, true}, Step{4.5f, false}, Step{4.5f, true}, Step{1.5f, false}, Step{3.5f, true}}) {
        SCOPED_TRACE(s.z);
        person->transform().SetPosition({3, 0.3f, s.z});
        world.Hold(1.0f);
        EXPECT_EQ(person->isBlocked, s.blocked);
    }
}

TEST(PeopleGrowth, APersonReleasedAfterTwoHandOversIsOneAndAFifthTall) {
    Course course = Course().Ground(-6, 10).Ground(12, 20).Ground(22, 30).End({0, 0, 40});
    course.Add("Entrance1", "entrance", {0, 0, 2}).Add("Entrance2", "entrance", {0, 0, 6});
    CourseWorld world(course);
    // Walking through two stage entrances grows a person by a tenth twice.
    game::PeopleBehavior* walker = world.Spawn({0, 0, 0});
    EXPECT_FLOAT_EQ(walker->transform().localScale().x, 1.0f);
    world.Hold(2.5f);
    EXPECT_NEAR(walker->transform().localScale().x, 1.2f, 1e-4f);
    // Two stage hand-overs of the camera director: a new person starts at 1.2.
    game::CameraManager::Instance()->ChangeCamera();
    game::CameraManager::Instance()->ChangeCamera();
    game::PeopleBehavior* late = world.Spawn({3, 0, 10});
    EXPECT_NEAR(late->transform().localScale().x, 1.2f, 1e-5f);
    EXPECT_NEAR(late->transform().localScale().y, 1.2f, 1e-5f);
}

TEST(PeopleBreaking, ABreakThatEndsAfterThePoolReusedThePersonLeavesTheNewUseAlone) {
    CourseWorld world(TargetCourse());
    game::PeopleBehavior* person = world.Spawn({3, 0, 0});
    world.game().Frame();  // its first frame: it knows its body parts and splash from now on
    person->SpillLiquid();
    world.Hold(0.5f);
    ASSERT_TRUE(person->isBreak);
    ASSERT_FALSE(person->transform().GetChild(0)->gameObject().activeSelf()) << "the body is hidden";
    // Cleared early (as a move gate does) and handed out again by the pool while the old fade runs.
    game::PoolManager::Instance()->CollectObject(&person->gameObject());
    game::PeopleBehavior* again = world.Spawn({-3, 0, 0});
    ASSERT_EQ(again, person);
    world.Hold(2.5f);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_FALSE(again->isBreak);
    EXPECT_NEAR(again->transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_TRUE(again->gameObject().GetComponent<engine::Collider>()->enabled());
    // What is drawn: the body again, not the splash.
    const engine::Transform& root = again->transform();
    ASSERT_GE(root.childCount(), 3);
    EXPECT_TRUE(root.GetChild(0)->gameObject().activeInHierarchy()) << "body part 0";
    EXPECT_TRUE(root.GetChild(1)->gameObject().activeInHierarchy()) << "body part 1";
    EXPECT_FALSE(root.GetChild(2)->gameObject().activeInHierarchy()) << "the splash";
    int drawn = 0;
    for (auto* mesh : again->gameObject().GetComponentsInChildren<engine::MeshRenderer>(false))
        drawn += mesh->enabled() ? 1 : 0;
    EXPECT_GE(drawn, 1) << "no mesh of the person is drawn";
}

TEST(PeopleWalking, AJumpVolumeLaunchesAPersonOntoTheTargetPointInTwoSeconds) {
    Course course = Course().Ground(-6, 30).End({0, 0, 14});
    course.Add("Jump", "jump_pad", {0, 0, 2});
    CourseWorld world(course);
    game::PeopleBehavior* person = world.Spawn({0, 0, 0});
    ASSERT_TRUE(world.game().StepUntil([&] { return !person->lockY; }, 2.0f))
        << "never entered the jump volume";
    const double jumped = world.game().time();
    float highest = 0;
    world.game().StepUntil(
        [&] {
            highest = std::max(highest, person->transform().position().y);
            return world.game().time() - jumped >= 1.95;
        },
        3.0f);
    EXPECT_GT(highest, 3.0f);  // jump power 6
    const glm::vec3 p = person->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(0, 14)), 0.5f);
    EXPECT_LT(p.y, 0.8f);
}
