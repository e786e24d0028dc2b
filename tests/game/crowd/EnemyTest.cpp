// Enemies on the real game scene: the dye door releases its group once, half a second after the first
// passage; an enemy trades itself for the people it touches; the group's label counts down to "0" and
// shrinks away.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/balls/CourseWorld.h"
#include "game/crowd/EnemyBehavior.h"
#include "game/crowd/EnemyContainer.h"
#include "game/crowd/PeopleMove.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

// A dye door at z = 4 and its enemy group at z = 14 (enemies at x = -2.4, -1.2, 0, 1.2, 2.4).
Course EnemyCourse() {
    return Course()
        .Ground(-6, 30)
        .Add("DyeDoor", "dye_door", {0, 0, 4},
             {{"components", {{{"type", "DyeDoor"}, {"enemyContainer", "Course/Enemies"}}}}})
        .Add("Enemies", "enemy_group", {0, 0, 14})
        .End({0, 0, 30});
}

std::vector<game::EnemyBehavior*> Enemies(CourseWorld& world) {
    return world.Find("Course/Enemies")->GetComponentsInChildren<game::EnemyBehavior>(false);
}

bool Registered(CourseWorld& world, game::PeopleBehavior* p) {
    const auto& final = world.state().peopleFinal;
    return std::any_of(final.begin(), final.end(),
                       [&](const auto& r) { return r.get() == &p->gameObject(); });
}

}  // namespace

TEST(EnemyGroup, ReleasesOnceHalfASecondAfterTheFirstDoorPassage) {
    CourseWorld world(EnemyCourse());
    auto* group = world.Get<game::EnemyContainer>("Course/Enemies");
    ASSERT_EQ(group->Enemy().size(), 5u);
    world.Spawn({0, 0, 2.5f});
    double passed = -1, released = -1;
    world.game().StepUntil(
        [&] {
            if (passed < 0 && !world.state().peopleFinal.empty()) passed = world.game().time();
            if (released < 0 && Enemies(world)[0]->startMove) released = world.game().time();
            return released >= 0;
        },
        3.0f);
    ASSERT_GE(passed, 0);
    ASSERT_GE(released, 0);
    EXPECT_NEAR(released - passed, 0.5, 0.04);
    EXPECT_TRUE(group->Trigger);
    for (auto* e : Enemies(world)) EXPECT_TRUE(e->startMove);
    // Later passages register their people and change nothing else: the group is released already.
    game::PeopleBehavior* second = world.Spawn({1, 0, 2.5f});
    EXPECT_TRUE(world.game().StepUntil([&] { return Registered(world, second); }, 1.0f));
    world.Hold(0.6f);
    EXPECT_TRUE(group->Trigger);
    for (auto* e : Enemies(world)) EXPECT_TRUE(e->startMove);
}

TEST(EnemyGroup, SeveralPeopleTouchingOneEnemyInOneStepAllBreakAndTheCountDropsOnce) {
    CourseWorld world(EnemyCourse());
    auto* group = world.Get<game::EnemyContainer>("Course/Enemies");
    std::vector<game::PeopleBehavior*> people;
    for (glm::vec3 at : {glm::vec3(-0.35f, 0, 14), glm::vec3(0.35f, 0, 14), glm::vec3(0, 0, 13.6f)}) {
        game::PeopleBehavior* p = world.Spawn(at);
        p->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
        world.state().peopleFinal.emplace_back(&p->gameObject());
        people.push_back(p);
    }
    world.Hold(0.2f);
    for (auto* p : people) {
        EXPECT_TRUE(p->isBreak);
        EXPECT_FALSE(Registered(world, p));
    }
    EXPECT_EQ(group->Enemy().size(), 4u);
    EXPECT_EQ(group->text->text, "4");
}

TEST(EnemyGroup, TheLabelReachesZeroAndShrinksAway) {
    CourseWorld world(EnemyCourse());
    auto* group = world.Get<game::EnemyContainer>("Course/Enemies");
    for (auto* enemy : Enemies(world)) {
        game::PeopleBehavior* p = world.Spawn(enemy->transform().position() + glm::vec3(0, 0, -0.3f));
        p->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
    }
    world.Hold(0.1f);
    EXPECT_TRUE(group->Enemy().empty());
    EXPECT_EQ(group->text->text, "0");
    world.Hold(0.6f);
    EXPECT_NEAR(group->text->transform().localScale().x, 0.0f, 1e-4f);
    // The enemies fade and shrink to nothing 2 s after their break, their objects staying active.
    world.Hold(1.6f);
    for (auto* enemy : Enemies(world)) {
        EXPECT_TRUE(enemy->gameObject().activeSelf());
        EXPECT_NEAR(enemy->transform().localScale().x, 0.0f, 1e-4f);
    }
}

TEST(EnemyGroup, AnEnemyInactiveAtTheReleaseIsNeverStarted) {
    CourseWorld world(EnemyCourse());
    std::vector<game::EnemyBehavior*> enemies = Enemies(world);
    ASSERT_EQ(enemies.size(), 5u);
    game::EnemyBehavior* resting = enemies[2];
    resting->gameObject().SetActive(false);
    world.Spawn({0, 0, 2.5f});
    ASSERT_TRUE(world.game().StepUntil([&] { return enemies[0]->startMove; }, 3.0f)) << "no release";
    for (auto* e : enemies) EXPECT_EQ(e->startMove, e != resting);
    // Back on later it stays where it stood.
    resting->gameObject().SetActive(true);
    const glm::vec3 at = resting->transform().position();
    world.Hold(0.5f);
    EXPECT_FALSE(resting->startMove);
    EXPECT_LT(glm::distance(resting->transform().position(), at), 1e-4f);
}

TEST(DyeDoorPassage, RecoloursThePersonUntilThePoolHandsItOutAgain) {
    CourseWorld world(EnemyCourse());
    game::PeopleBehavior* person = world.Spawn({-3, 0, 2.5f});
    auto* body = person->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(body, nullptr);
    const engine::Material* own = body->sharedMaterial();
    ASSERT_TRUE(world.game().StepUntil([&] { return Registered(world, person); }, 2.0f)) << "never passed";
    const engine::Material* dyed = body->sharedMaterial();
    EXPECT_NE(dyed, own);
    ASSERT_NE(dyed, nullptr);
    EXPECT_NE(dyed->path().find("person_orange"), std::string::npos)
        << dyed->path() << ": not the door's dye";
    // Every later person through the door gets the same dye; a reused person its own colour again.
    game::PoolManager::Instance()->CollectObject(&person->gameObject());
    game::PeopleBehavior* again = world.Spawn({3, 0, -4});
    ASSERT_EQ(again, person);
    EXPECT_EQ(body->sharedMaterial(), own);
}
