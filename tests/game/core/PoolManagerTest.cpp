// The object pool hands out inactive objects before it builds new ones, and only ever grows.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "game/core/CoreFixture.h"
#include "game/core/PoolManager.h"

using namespace testing_support;
using game::CreatTytpe;
using game::PoolManager;

namespace {

// Records where its object stood when it was activated.
class ActivationSpy : public engine::Component {
public:
    // Taken at the moment of activation, so a later move does not change it; this is how the tests
    // tell activating first from moving first.
    void OnEnable() override { seenAt.push_back(transform().position()); }
    std::vector<glm::vec3> seenAt;
};

// Gives each test an empty pool, one ball template that carries the spy and a parent for the
// objects handed out.
class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        // The template names the component by this string, so the type is registered before an
        // object is built from it.
        world.registry().Register<ActivationSpy>("ActivationSpy");
        // The height of 5 differs from the places the tests ask for, so an object seen there has
        // not been moved yet.
        ball = world.AddTemplate(
            "templates/test_ball.json",
            {{"name", "Ball"}, {"position", {0, 5, 0}}, {"components", {{{"type", "ActivationSpy"}}}}});
        pool = world.scene().CreateObject("pool")->AddComponent<PoolManager>();
        container = &world.scene().CreateObject("Balls")->transform();
    }
    engine::SceneObject* Take(glm::vec3 at, CreatTytpe key = CreatTytpe::ball1) {
        return pool->CreatItem(key, ball, container, at);
    }

    CoreWorld world;
    const engine::Template* ball = nullptr;
    PoolManager* pool = nullptr;
    engine::Transform* container = nullptr;
};

TEST_F(Pool, TheFirstCallForAKeyCreatesItsListAndBuildsAnObject) {
    EXPECT_TRUE(pool->itemContainer.empty());
    engine::SceneObject* a = Take({1, 0, 2});
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), container);
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 0, 2));
    // Uses count, since the index operator of a map would add an empty list for a missing key and
    // spoil the ball2 check below.
    ASSERT_EQ(pool->itemContainer.count(CreatTytpe::ball1), 1u);
    EXPECT_EQ(pool->itemContainer[CreatTytpe::ball1].size(), 1u);
    EXPECT_EQ(pool->itemContainer.count(CreatTytpe::ball2), 0u);
}

TEST_F(Pool, FreeObjectsAreHandedOutInCreationOrderAndTheListOnlyGrows) {
    engine::SceneObject* a = Take({0, 0, 0});
    engine::SceneObject* b = Take({0, 0, 0});
    engine::SceneObject* c = Take({0, 0, 0});
    EXPECT_NE(a, b);
    // Returned in the opposite order to their creation, so reuse by order of return would give c
    // first and fail.
    pool->CollectObject(c);
    pool->CollectObject(b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Take({0, 0, 0}), b) << "of two free objects the one created earlier";
    EXPECT_EQ(Take({0, 0, 0}), c);
    EXPECT_EQ(pool->itemContainer[CreatTytpe::ball1].size(), 3u);
    EXPECT_NE(Take({0, 0, 0}), a) << "all in use: a fourth one is built";
    EXPECT_EQ(pool->itemContainer[CreatTytpe::ball1].size(), 4u);

    // Another key keeps its own list; the same template makes a different pool.
    engine::SceneObject* other = Take({0, 0, 0}, CreatTytpe::people1);
    EXPECT_EQ(pool->itemContainer[CreatTytpe::people1].size(), 1u);
    pool->CollectObject(other);
    // The object freed under people1 stays out of reach for ball1, whose four entries are all in
    // use.
    EXPECT_NE(Take({0, 0, 0}), other);
}

TEST_F(Pool, AnActiveObjectUnderAnInactiveParentIsInUse) {
    engine::SceneObject* a = Take({0, 0, 0});
    engine::SceneObject* hidden = world.scene().CreateObject("hidden");
    a->transform().SetParent(&hidden->transform());
    hidden->SetActive(false);
    // Inactive in the hierarchy but still active by its own flag, and that flag is what marks an
    // entry as in use. Otherwise hiding a parent would let the pool hand out objects somebody
    // still holds.
    EXPECT_FALSE(a->activeInHierarchy());
    engine::SceneObject* b = Take({0, 0, 0});
    EXPECT_NE(b, a);
    EXPECT_EQ(pool->itemContainer[CreatTytpe::ball1].size(), 2u);
}

TEST_F(Pool, AReusedObjectIsActivatedWhereItWasReturnedAndMovedAfterwards) {
    engine::SceneObject* a = Take({3, 0, 4});
    auto* spy = a->GetComponent<ActivationSpy>();
    EXPECT_EQ(spy->seenAt.back(), glm::vec3(0, 5, 0))
        << "a new one: at the template's place under the parent";
    a->transform().SetPosition({7, 0, 7});
    pool->CollectObject(a);
    EXPECT_EQ(a->transform().position(), glm::vec3(7, 0, 7)) << "returning keeps the pose";

    // Taken by another parent: the world pose is kept through the re-parenting.
    engine::Transform* people = &world.scene().CreateObject("People", nullptr)->transform();
    people->SetPosition({100, 0, 0});
    // The place is in world space: under a parent at x = 100 the object ends at x = -1, not at 99.
    EXPECT_EQ(pool->CreatItem(CreatTytpe::ball1, ball, people, {-1, 0, -1}), a);
    // Activation comes before the move, so an OnEnable step sees the old place and must not rely
    // on the requested one.
    EXPECT_EQ(spy->seenAt.back(), glm::vec3(7, 0, 7));
    EXPECT_EQ(a->transform().parent(), people);
    EXPECT_EQ(a->transform().position(), glm::vec3(-1, 0, -1));
}

TEST_F(Pool, CollectingAnInactiveOrDestroyedObjectChangesNothing) {
    engine::SceneObject* a = Take({0, 0, 0});
    pool->CollectObject(a);
    pool->CollectObject(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->itemContainer[CreatTytpe::ball1].size(), 1u);

    engine::Ref<engine::SceneObject> gone(world.scene().CreateObject("gone"));
    engine::Destroy(gone);
    // Destruction is carried out at the end of the frame, so the handle refers to a dead object
    // from here on.
    world.Frame();
    pool->CollectObject(gone);
    pool->CollectObject(nullptr);

    // An entry taken down with its parent (a stray destroy) is skipped, not handed out.
    engine::SceneObject* b = Take({0, 0, 0});
    EXPECT_EQ(b, a);
    engine::SceneObject* doomed = world.scene().CreateObject("doomed");
    a->transform().SetParent(&doomed->transform());
    // The first object is in use again, so this builds a second entry.
    engine::SceneObject* c = Take({0, 0, 0});
    // Both entries are now free and the one about to die comes first, so the search has to pass
    // over it.
    pool->CollectObject(a);
    pool->CollectObject(c);
    engine::Destroy(doomed);
    world.Frame();
    EXPECT_EQ(Take({0, 0, 0}), c) << "the first free entry that is still alive";
    EXPECT_TRUE(Take({0, 0, 0})->activeSelf());
    // The dead entry keeps its slot: one destroyed, the survivor, and the new one built because
    // the survivor was taken.
    EXPECT_EQ(pool->itemContainer[CreatTytpe::ball1].size(), 3u);
}

TEST_F(Pool, AnObjectBuiltFromAnInactiveTemplateIsHandedOutActiveAndOnlyOnce) {
    const engine::Template* hiddenBall = world.AddTemplate(
        "templates/test_hidden_ball.json",
        {{"name", "HiddenBall"}, {"active", false}, {"components", {{{"type", "ActivationSpy"}}}}});
    engine::SceneObject* a = pool->CreatItem(CreatTytpe::ball2, hiddenBall, container, {1, 0, 1});
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(a->activeInHierarchy());
    ASSERT_NE(a->GetComponent<ActivationSpy>(), nullptr);
    // Exactly one activation: building from the inactive template runs none, and handing the
    // object out runs it once.
    EXPECT_EQ(a->GetComponent<ActivationSpy>()->seenAt.size(), 1u) << "its activation step ran";
    engine::SceneObject* b = pool->CreatItem(CreatTytpe::ball2, hiddenBall, container, {2, 0, 2});
    // Had the first object stayed inactive, it would count as free and be handed to two callers.
    EXPECT_NE(b, a) << "the first one is in use";
    EXPECT_TRUE(b->activeSelf());
    // The second request must not have moved the first object.
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 0, 1));
    EXPECT_EQ(pool->itemContainer[CreatTytpe::ball2].size(), 2u);
}

TEST_F(Pool, AddDicLetsAnObjectMadeElsewhereJoin) {
    engine::SceneObject* own = world.scene().CreateObject("own");
    // Inactive before it joins, because an active object would count as in use and the next call
    // would build a new one.
    own->SetActive(false);
    pool->AddDic(CreatTytpe::ball3, own);
    EXPECT_EQ(pool->CreatItem(CreatTytpe::ball3, ball, container, {0, 1, 0}), own);
    EXPECT_TRUE(own->activeSelf());
}

}  // namespace
