// Managers register through their singleton base: the first object of a class stays, later ones go.
#include <gtest/gtest.h>

#include "game/core/AnimationManager.h"
#include "game/core/CoreFixture.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"

using namespace testing_support;
using game::GameManager;

namespace {

// Checks who owns the static instance of a manager class as objects are added, activated and
// destroyed. Registration happens while the component is added to an active object, or at the
// first activation of an inactive one, and needs no frame. Destruction is requested at once but
// carried out at the end of the frame, so a test runs one before it checks that an object or an
// instance is gone.
TEST(Singleleton, TheFirstManagerRegistersAndADuplicateDestroysItsOwnObject) {
    CoreWorld world;
    EXPECT_EQ(GameManager::Instance(), nullptr) << "Instance never searches or creates";
    EXPECT_FALSE(GameManager::IsInitialized());

    engine::SceneObject* first = world.scene().CreateObject("first");
    auto* registered = first->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), registered);
    EXPECT_TRUE(GameManager::IsInitialized());

    // The duplicate's whole object goes, other components on it included.
    engine::SceneObject* second = world.scene().CreateObject("second");
    auto* bystander = second->AddComponent<game::AnimationManager>();
    second->AddComponent<GameManager>();
    EXPECT_TRUE(second->destroyRequested());
    // Still registered, because its object is marked for destruction but not yet removed.
    EXPECT_EQ(game::AnimationManager::Instance(), bystander) << "each manager class registers on its own";
    world.Frame();
    EXPECT_EQ(world.scene().Find("second"), nullptr);
    // A manager clears the instance on its way out only if it is the registered one; otherwise a
    // duplicate would unregister the first.
    EXPECT_EQ(GameManager::Instance(), registered) << "the destruction of a duplicate leaves the first";
    EXPECT_TRUE(GameManager::IsInitialized());
    EXPECT_FALSE(game::AnimationManager::IsInitialized()) << "it went with the duplicate's object";

    engine::Destroy(first);
    world.Frame();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_FALSE(GameManager::IsInitialized());

    // After the registered one is gone, the next one registers.
    auto* next = world.scene().CreateObject("next")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), next);
}

TEST(Singleleton, AManagerBuiltInactiveRegistersAtItsFirstActivation) {
    CoreWorld world;
    engine::SceneObject* holder = world.scene().CreateObject("holder");
    // Has to come before the component is added, or the manager would register right away.
    holder->SetActive(false);
    auto* pool = holder->AddComponent<game::PoolManager>();
    EXPECT_EQ(game::PoolManager::Instance(), nullptr);
    holder->SetActive(true);
    EXPECT_EQ(game::PoolManager::Instance(), pool);
}

TEST(GameManager, GetNumberCountsThePeopleRegisteredAtDyeDoors) {
    CoreWorld world;
    auto* manager = world.scene().CreateObject("gm")->AddComponent<GameManager>();
    // The three objects share a name, which does not matter because entries are counted, not
    // looked up.
    for (int i = 0; i < 3; ++i) manager->peopleFinal.push_back(world.scene().CreateObject("p"));
    // Adding to the list does not touch the number; it changes when GetNumber copies the size.
    EXPECT_EQ(manager->number, 0);
    manager->GetNumber();
    EXPECT_EQ(manager->number, 3);
    manager->peopleFinal.pop_back();
    EXPECT_EQ(manager->number, 3) << "a snapshot, taken only by GetNumber";
}

}  // namespace
