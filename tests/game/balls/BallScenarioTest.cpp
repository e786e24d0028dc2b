// Balls on the real game scene: spawning from presses, inflation and the count, bursting and spilling,
// the moves counter, and the wall probes in a lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "CourseWorld.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

// A wide open field without walls; people walk far away.
Course Field(int moves = 10) {
    return Course().Moves(moves).Ground(-6, 40, 60).End({0, 0, 200});
}

const glm::vec3 kSpot{0, 0, 4};

// The ball of a press at kSpot held for `seconds`; nullptr unless exactly one ball is active.
game::BallBehavior* PressAndHold(CourseWorld& world, float seconds) {
    world.Press(kSpot);
    world.Hold(seconds);
    return world.Ball();
}

}  // namespace

TEST(BallSpawn, ATapWithNoHeldFrameGivesOnePerson) {
    CourseWorld world(Field());
    world.Press(kSpot);
    ASSERT_EQ(world.Balls().size(), 1u);
    world.Release();
    EXPECT_EQ(world.state().allPeople.size(), 1u);
    EXPECT_EQ(world.points().NumberPoint(), 9);
}

TEST(BallSpawn, HoldingInflatesAtTheInflateSpeed) {
    // A finger down for one second at 3.0 per second: inflation 3.2 and 10 people; five seconds: the
    // label reads 46. The press lands in one frame and the release `seconds` later, as a finger's do;
    // a ball built for the press and one the pool hands out again grow alike.
    struct Case {
        float seconds;
        int count;
        bool reused;
    };
    for (const Case c : {Case{1.0f, 10, false}, Case{5.0f, 46, false}, Case{1.0f, 10, true}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.reused ? " s, a pooled ball" : " s, a new ball"));
        CourseWorld world(Field());
        if (c.reused) {
            // One tap of each colour; their balls are back in the pool a second later.
            for (float x : {-2.0f, 0.0f, 2.0f}) {
                world.Press({x, 0, 4});
                world.Release();
            }
            world.Hold(1.2f);
        }
        const size_t before = world.state().allPeople.size();
        world.Press(kSpot);  // the press frame
        world.Hold(c.seconds - testing_support::GameHarness::kFrameTime);
        game::BallBehavior* ball = world.Ball();
        ASSERT_NE(ball, nullptr);
        EXPECT_NEAR(ball->numberBigger(), 0.2f + 3.0f * c.seconds, 1e-3f);
        EXPECT_EQ(ball->CountCreatMan(), c.count);
        ASSERT_NE(ball->text, nullptr);
        EXPECT_EQ(ball->text->text, std::to_string(c.count));
        world.Release();  // `seconds` after the press
        EXPECT_EQ(world.state().allPeople.size() - before, static_cast<size_t>(c.count));
        // The burst ball goes back to the pool a second later.
        world.Hold(1.1f);
        EXPECT_TRUE(world.Balls().empty());
    }
}

TEST(BallSpawn, TheCountIsShownWhileTheBallInflatesAndGoesAtTheBurst) {
    CourseWorld world(Field());
    game::BallBehavior* ball = PressAndHold(world, 0.5f);
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->text, nullptr);
    EXPECT_TRUE(ball->text->gameObject().activeInHierarchy());
    world.Release();
    // The ball waits a second before it goes back to the pool; its number does not hang over the crowd.
    EXPECT_TRUE(ball->gameObject().activeSelf());
    EXPECT_FALSE(ball->text->gameObject().activeInHierarchy());
    world.Hold(1.1f);
    // Handed out again, the ball shows its count again (the last one until it first grows).
    for (float x : {1.0f, -1.0f}) {  // the other two colours
        world.Press(kSpot + glm::vec3(x, 0, 0));
        world.Release();
    }
    world.Hold(1.1f);
    world.Press(kSpot);
    ASSERT_EQ(world.Ball(), ball);
    EXPECT_TRUE(ball->text->gameObject().activeInHierarchy());
}

TEST(BallSpawn, APressThatMissesThePlaySurfaceSpawnsNothingAndKeepsTheColour) {
    // A block on the default layer stands on the ground: pressing on it is not pressing the surface.
    Course course = Field();
    course.Node({{"name", "Crate"},
                 {"position", {3, 0, 6}},
                 {"components", {{{"type", "BoxCollider"}, {"center", {0, 1, 0}}, {"size", {2, 2, 2}}}}}});
    CourseWorld world(course);
    std::vector<game::PeopleType> colours;
    auto tap = [&](glm::vec3 at) {
        world.Press(at);
        const auto balls = world.Balls();
        const size_t before = world.state().allPeople.size();
        if (balls.size() == 1) colours.push_back(balls.front()->peopleType);
        world.Release();
        world.Hold(1.2f);
        return world.state().allPeople.size() - before;
    };
    EXPECT_EQ(tap(kSpot), 1u);      // the first press, through the HUD
    EXPECT_EQ(tap({3, 2, 6}), 0u);  // on the crate
    EXPECT_EQ(world.points().NumberPoint(), 9);
    EXPECT_EQ(tap({-2, 0, 3}), 1u);
    EXPECT_EQ(tap({2, 0, 2}), 1u);
    EXPECT_EQ(tap({0, 0, 5}), 1u);
    using game::PeopleType;
    EXPECT_EQ(colours,
              (std::vector{PeopleType::purple, PeopleType::orange, PeopleType::blue, PeopleType::purple}));
    EXPECT_EQ(world.points().NumberPoint(), 6);
}

TEST(BallSpawn, ColoursContinueAcrossLevels) {
    CourseWorld world(Field());
    for (glm::vec3 at : {kSpot, glm::vec3(1, 0, 5)}) {  // purple, orange
        world.Press(at);
        world.Release();
        world.Hold(1.2f);
    }
    game::LevelManager::Instance()->TryAgin();
    world.WaitForIntro();
    world.Press(kSpot);
    ASSERT_EQ(world.Balls().size(), 1u);
    EXPECT_EQ(world.Balls().front()->peopleType, game::PeopleType::blue);
}

TEST(MovesCounter, ReleaseAndSpillEachTakeOneWithTwoAnnouncements) {
    // {moves before the release, the two values listeners see}
    struct Case {
        int before;
        int first, second;
    };
    for (const Case c : {Case{5, 4, 4}, Case{0, -1, 0}, Case{150, 149, 100}}) {
        SCOPED_TRACE(c.before);
        CourseWorld world(Field());
        world.Press(kSpot);
        world.points().SetNumberPoint(c.before);
        std::vector<int> seen;
        world.points().PointNumberChange += [&] { seen.push_back(world.points().NumberPoint()); };
        world.Release();
        EXPECT_EQ(seen, (std::vector{c.first, c.second}));
    }
}

TEST(MovesCounter, WithNoMovesOnlyTheHudsFirstPressSpawns) {
    CourseWorld world(Field(/*moves=*/0));
    EXPECT_EQ(world.points().NumberPoint(), 0);
    world.Press(kSpot);  // the HUD's first press spawns regardless of the counter
    EXPECT_EQ(world.Balls().size(), 1u);
    world.Release();
    EXPECT_EQ(world.points().NumberPoint(), 0);
    world.Hold(1.2f);
    world.Press({1, 0, 5});
    EXPECT_TRUE(world.Balls().empty());
    world.Release();
    EXPECT_EQ(world.state().allPeople.size(), 1u);
}

TEST(BallSpill, AHeldBallTouchingAHazardSpillsAndReleasesNobody) {
    Course course = Field();
    course.Add("Spikes", "hazard", {3, 0, 4});
    CourseWorld world(course);
    world.Press(kSpot);
    game::BallBehavior* ball = world.Ball();
    ASSERT_NE(ball, nullptr);
    // Drag the ball onto the spikes.
    double spilled = -1;
    for (int i = 1; i <= 30; ++i) {
        world.MoveTo(kSpot + glm::vec3(4.0f * i / 30.0f, 0, 0));
        world.game().Frame();
        if (spilled < 0 && !ball->canBigger()) spilled = world.game().time();
    }
    ASSERT_GE(spilled, 0) << "the ball never touched the spikes";
    EXPECT_TRUE(ball->canPoint);
    EXPECT_EQ(world.points().NumberPoint(), 9);
    engine::SceneObject* splash =
        ball->transform().GetChild(1) ? &ball->transform().GetChild(1)->gameObject() : nullptr;
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_FALSE(ball->transform().GetChild(0)->gameObject().activeSelf());

    EXPECT_FALSE(ball->text->gameObject().activeInHierarchy()) << "the count goes with the body";

    // Lifting the finger now releases nobody and costs nothing more.
    world.Release();
    EXPECT_TRUE(world.state().allPeople.empty());
    EXPECT_EQ(world.points().NumberPoint(), 9);

    // The splash fades over 2 s, then the ball is back in the pool.
    auto* picture = splash->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(picture, nullptr);
    auto holdUntil = [&](double sinceSpill) {
        world.Hold(static_cast<float>(spilled + sinceSpill - world.game().time()));
    };
    holdUntil(1.0);
    EXPECT_GT(picture->color.a, 0.1f);  // half-way through the fade (eased)
    EXPECT_LT(picture->color.a, 0.9f);
    holdUntil(1.9);
    EXPECT_TRUE(ball->gameObject().activeSelf());
    holdUntil(2.1);
    EXPECT_FALSE(ball->gameObject().activeSelf());
    EXPECT_TRUE(world.state().allPeople.empty());
}

TEST(BallProbes, ABallInALaneStopsGrowingAtBothWallsAndGrowsWhenOneSideIsFree) {
    // Lane walls 3.5 m apart (inner faces at x = +-1.5): the side probes reach scale + 0.5.
    Course course = Field();
    course.Wall(-1.75f, -2, 12, 8, "Left").Wall(1.75f, -2, 12, 11, "Right");
    CourseWorld world(course);
    world.Press({0, 0, 3});
    world.Hold(1.0f);
    game::BallBehavior* ball = world.Ball();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->isColliderLeft);
    EXPECT_TRUE(ball->isColliderRight);
    const float stopped = ball->numberBigger();
    EXPECT_LT(stopped, 1.2f);  // stopped once scale + 0.5 reached the walls (about 1.0)
    EXPECT_GT(stopped, 0.9f);
    const std::string label = ball->text->text;
    world.Hold(0.5f);
    EXPECT_FLOAT_EQ(ball->numberBigger(), stopped);
    EXPECT_EQ(ball->text->text, label);

    // The right wall goes: one side is free again and the ball grows on.
    world.Find("Course/Right")->GetComponent<engine::Collider>()->SetEnabled(false);
    world.Hold(0.5f);
    EXPECT_FALSE(ball->isColliderRight);
    EXPECT_GT(ball->numberBigger(), stopped + 0.5f);
}

TEST(BallProbes, OnlyTheNearestHitCountsAndOnlyOnWallLayers) {
    // What stands 0.6 m to the right of a new ball (the probe reaches 0.7), and whether the probe sees a
    // wall.
    struct Case {
        const char* what;
        int layer;
        bool blockerInFront;
        bool blocked;
    };
    for (const Case c : {Case{"layer 8 wall", 8, false, true}, Case{"layer 11 wall", 11, false, true},
                         Case{"layer 0 block", 0, false, false}, Case{"hazard-layer block", 10, false, false},
                         Case{"wall behind a default-layer post", 8, true, false}}) {
        SCOPED_TRACE(c.what);
        Course course = Field();
        course.Wall(0.85f, 0, 8, c.layer, "Right");  // inner face at x = 0.6
        if (c.blockerInFront)
            course.Node({{"name", "Post"},
                         {"position", {0.4f, 0, 3}},
                         {"components",
                          {{{"type", "BoxCollider"}, {"center", {0, 0.5f, 0}}, {"size", {0.1f, 1.4f, 6}}}}}});
        CourseWorld world(course);
        world.Press({0, 0, 3});
        world.game().Frame();
        game::BallBehavior* ball = world.Ball();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->isColliderRight, c.blocked);
        EXPECT_FALSE(ball->isColliderLeft);
    }
}

TEST(PointManagerLevels, AGameWithoutALevelHasNoMovesAndKeepsRunning) {
    // The shipped game scene with an empty level list: the level load finds no level record.
    namespace fs = std::filesystem;
    testing_support::TempDir assets;
    const fs::path shipped = CROWDBURST_SOURCE_ASSETS;
    fs::copy(shipped / "templates", fs::path(assets.path()) / "templates", fs::copy_options::recursive);
    fs::create_directories(assets.File("scenes"));
    fs::copy_file(shipped / "scenes" / "boot.json", assets.File("scenes/boot.json"));
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(shipped / "scenes" / "game.json"));
    for (auto& object : scene["objects"])
        if (object.value("name", "") == "LevelManager")
            object["components"][0]["levelPrefabContainer"] = nlohmann::json::array();
    std::ofstream(assets.File("scenes/game.json")) << scene.dump(2);

    testing_support::HarnessOptions options;
    options.assets = assets.path();
    testing_support::GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(4.0f);
    game.Tap({0.5f, 0.4f});
    game.Step(1.0f);
    EXPECT_EQ(game::PointManager::Instance()->NumberPoint(), 0);
    EXPECT_FLOAT_EQ(game::PointManager::Instance()->inflateSpeed, 3.0f);
    EXPECT_EQ(game::PointManager::Instance()->inflateSpeedLv, 1);
    EXPECT_TRUE(game.log().Contains("LevelManager has no level template"));
}

TEST(BallDrag, SideLocksHoldTheBallAndPastTheSurfaceEdgeTheOffsetIsReAnchored) {
    // Lane walls within reach on both sides (inner faces at x = +-0.6): the ball cannot move in x, and
    // neither grows nor is pushed. The finger drags 2 m to the right and 1 m on; then the walls go.
    // Inside the surface the old offset stands and the ball catches up with the finger; on a surface
    // narrower than the ball every frame re-anchors the offset, so the ball stays where it was held.
    struct Case {
        const char* what;
        float groundWidth;
        float xAfterWallsGo;
    };
    for (const Case c :
         {Case{"inside the surface", 7.6f, 2.0f}, Case{"past the surface's edges", 0.3f, 0.0f}}) {
        SCOPED_TRACE(c.what);
        Course course = Course().Ground(-6, 40, c.groundWidth).End({0, 0, 200});
        course.Wall(-0.85f, -2, 12, 8, "Left").Wall(0.85f, -2, 12, 8, "Right");
        CourseWorld world(course);
        world.Press({0, 0, 3});
        world.game().Frames(2);
        game::BallBehavior* ball = world.Ball();
        ASSERT_NE(ball, nullptr);
        ASSERT_TRUE(ball->isColliderLeft && ball->isColliderRight);
        const glm::vec3 held = ball->transform().position();
        for (int i = 1; i <= 20; ++i) {
            world.MoveTo({2.0f * i / 20, 0, 3 + 1.0f * i / 20});
            world.game().Frame();
        }
        const glm::vec3 locked = ball->transform().position();
        EXPECT_NEAR(locked.x, held.x, 1e-3f) << "no motion towards either wall";
        EXPECT_NEAR(locked.z, held.z + 1.0f, 0.05f) << "free along the lane";
        world.Find("Course/Left")->GetComponent<engine::Collider>()->SetEnabled(false);
        world.Find("Course/Right")->GetComponent<engine::Collider>()->SetEnabled(false);
        world.game().Frames(3);
        EXPECT_NEAR(ball->transform().position().x, held.x + c.xAfterWallsGo, 0.05f);
        // From here on the ball follows the finger's moves.
        world.MoveTo({2.5f, 0, 4});
        world.game().Frames(2);
        EXPECT_NEAR(ball->transform().position().x, held.x + c.xAfterWallsGo + 0.5f, 0.05f);
    }
}

TEST(BallBurst, PeopleAreLaidOnARingOfDirectionsThreeHundredSixtyOverNDegreesApart) {
    CourseWorld world(Field());
    game::BallBehavior* ball = PressAndHold(world, 0.7f);
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(ball->CountCreatMan(), 7);
    world.Release();
    const glm::vec3 centre = ball->transform().position();
    const float r = ball->transform().localScale().x * 0.5f;
    const auto& people = world.state().allPeople;
    ASSERT_EQ(people.size(), 7u);
    // The step is 360 / 7 in whole degrees, 51; the first of a new ball object's first burst is at 51.
    for (size_t i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(i);
        const float theta = glm::radians(51.0f * static_cast<float>(i + 1));
        const glm::vec3 off = people[i]->transform().position() - centre;
        const float cx = std::cos(theta) * r, cz = std::sin(theta) * r;
        // Each axis is a random distance between 0 and the ring's point along it.
        EXPECT_GE(off.x, std::min(0.0f, cx) - 1e-4f);
        EXPECT_LE(off.x, std::max(0.0f, cx) + 1e-4f);
        EXPECT_GE(off.z, std::min(0.0f, cz) - 1e-4f);
        EXPECT_LE(off.z, std::max(0.0f, cz) + 1e-4f);
    }
}

TEST(BallBurst, TriggerExplosionBurstsAHeldBallWithoutTheFinger) {
    CourseWorld world(Field());
    game::BallBehavior* ball = PressAndHold(world, 0.5f);
    ASSERT_NE(ball, nullptr);
    const int count = ball->CountCreatMan();
    ball->triggerExplosion();
    EXPECT_FALSE(ball->canPoint);
    EXPECT_FALSE(ball->canBigger());
    EXPECT_EQ(world.state().allPeople.size(), static_cast<size_t>(count));
    EXPECT_EQ(world.points().NumberPoint(), 9);
    EXPECT_FALSE(ball->transform().GetChild(0)->gameObject().activeSelf()) << "the body is gone";
    // The finger, still down, no longer moves it; lifting it bursts nothing more and costs nothing.
    const glm::vec3 at = ball->transform().position();
    world.MoveTo(kSpot + glm::vec3(2, 0, 0));
    world.game().Frames(3);
    EXPECT_NEAR(glm::distance(ball->transform().position(), at), 0.0f, 1e-4f);
    world.Release();
    EXPECT_EQ(world.state().allPeople.size(), static_cast<size_t>(count));
    EXPECT_EQ(world.points().NumberPoint(), 9);
    world.Hold(1.1f);
    EXPECT_TRUE(world.Balls().empty());
}
