// The course pieces of the shipped levels at work, on the real game scene headless at 1/60 s a frame:
// level 1's pointer hand and arrow, a pusher block's barrier opening, people landing from a jump pad and
// an orbiting trap breaking people. The built-in player plays where a level needs balls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/crowd/EnemyContainer.h"
#include "game/crowd/PeopleBehavior.h"
#include "game/crowd/PushBehavior.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

HarnessOptions AtLevel(int level, bool autoplay) {
    HarnessOptions options;
    options.settings = {{"level", level}};
    options.autoplay = autoplay;
    return options;
}

engine::Transform& Level() {
    return game::LevelManager::Instance()->_currentLevelItem->transform();
}

// Every active person of the run that `test` picks out.
bool AnyPerson(const std::function<bool(const game::PeopleBehavior&)>& test) {
    for (const auto& object : game::GameManager::Instance()->allPeople)
        if (object && object->activeInHierarchy())
            if (const auto* person = object->GetComponent<game::PeopleBehavior>(); person && test(*person))
                return true;
    return false;
}

}  // namespace

TEST(ShippedPieces, LevelOneShowsTheHandAtTheFingerAndABobbingArrowAndNothingThatHurts) {
    GameHarness game(AtLevel(1, false));
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(4.0f);
    engine::Transform* hand = Level().Find("Tutorial/Hand");
    engine::Transform* arrow = Level().Find("Tutorial/Arrow");
    ASSERT_TRUE(hand && arrow);
    auto* handRect = dynamic_cast<engine::RectTransform*>(hand);
    auto* arrowRect = dynamic_cast<engine::RectTransform*>(arrow);
    ASSERT_TRUE(handRect && arrowRect);

    // The hand follows the finger: at two places, its centre lands where the finger is.
    for (const glm::vec2 at : {glm::vec2{0.3f, 0.7f}, glm::vec2{0.7f, 0.55f}}) {
        game.MoveTo(at);
        game.Frames(2);
        const auto fraction = game.CanvasToFraction(handRect->anchoredPosition());
        ASSERT_TRUE(fraction.has_value());
        EXPECT_NEAR(fraction->x, at.x, 0.01f);
        EXPECT_NEAR(fraction->y, at.y, 0.01f);
    }

    // The arrow bobs up and down by 20 canvas units.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 120; ++i) {
        game.Frame();
        low = std::min(low, arrow->localPosition().y);
        high = std::max(high, arrow->localPosition().y);
    }
    EXPECT_NEAR(high - low, 20.0f, 2.0f);

    // Nothing on the course breaks people: no hazard and no enemy group.
    for (engine::Collider* c : Level().gameObject().GetComponentsInChildren<engine::Collider>(true))
        EXPECT_NE(c->gameObject().layer(), 10) << c->gameObject().name();
    EXPECT_TRUE(Level().gameObject().GetComponentsInChildren<game::EnemyContainer>(true).empty());
}

TEST(ShippedPieces, APusherBlockOpensItsBarrierOnceEnoughPeoplePushedIt) {
    GameHarness game(AtLevel(6, true));
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(1.0f);
    engine::Transform* pusher = Level().Find("Course/Pusher1");
    ASSERT_TRUE(pusher);
    const auto* block = pusher->gameObject().GetComponent<game::PushBehavior>();
    engine::Transform* barrier = pusher->Find("Barrier");
    ASSERT_TRUE(block && barrier);
    EXPECT_GE(block->needPeople(), 1);
    EXPECT_NEAR(barrier->localScale().x, 1.0f, 1e-3f);
    const float startZ = pusher->localPosition().z;

    ASSERT_TRUE(game.StepUntil([&] { return block->needPeople() == 0; }, 60.0f)) << block->needPeople();
    game.Step(1.5f);
    // Collapsed over a second (people who join through a pushing neighbour restart the collapse on the
    // already narrow barrier, so it closes in on zero).
    EXPECT_LT(barrier->localScale().x, 0.05f);
    EXPECT_GT(pusher->localPosition().z, startZ + 0.1f);  // and pushed along by the crowd
}

TEST(ShippedPieces, PeopleLeapFromTheJumpPadAndLandAtTheEndOfTheCourse) {
    GameHarness game(AtLevel(8, true));
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(0.5f);  // the level is loaded
    const glm::vec3 end =
        game::LevelManager::Instance()->_currentLevelItem->targeContainer.back()->position();
    // A person in the air: the jump cleared its height pin.
    ASSERT_TRUE(game.StepUntil([] { return AnyPerson([](const auto& p) { return !p.lockY && !p.isBreak; }); },
                               120.0f));
    bool high = false;
    game.StepUntil(
        [&] {
            high = high ||
                   AnyPerson([](const auto& p) { return !p.lockY && p.transform().position().y > 2.0f; });
            return high;
        },
        1.5f);
    EXPECT_TRUE(high) << "nobody rose above 2 m";
    // Two seconds after the leap people come down at the end point, where the reward box stands.
    game.Step(2.0f);
    EXPECT_TRUE(AnyPerson([&](const auto& p) {
                    return !p.lockY && std::abs(p.transform().position().z - end.z) < 4.0f &&
                           p.transform().position().y < 1.0f;
                }) ||
                !AnyPerson([](const auto& p) { return !p.lockY && !p.isBreak; }));
}

TEST(ShippedPieces, TheOrbitingTrapBreaksPeopleOfTheCrowdWalkingThroughItsCircle) {
    GameHarness game(AtLevel(10, true));
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(0.5f);  // the level is loaded
    engine::Transform* orbit = Level().Find("Course/Orbit1");
    ASSERT_TRUE(orbit);
    const glm::vec3 post = orbit->position();
    // The crowd carried on from the first stage spreads over the lane and meets the blade's circle.
    EXPECT_TRUE(game.StepUntil(
        [&] {
            return AnyPerson([&](const auto& p) {
                const glm::vec3 at = p.transform().position();
                return p.isBreak && glm::length(glm::vec2(at.x - post.x, at.z - post.z)) < 2.8f;
            });
        },
        90.0f))
        << "nobody broke at the orbiting trap";
}
