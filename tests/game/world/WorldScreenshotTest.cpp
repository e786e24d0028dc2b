// Pictures of the world and the pieces, drawn offscreen and checked for what must be in them: a
// stage's scenery beside the lane, spikes on their warning pad, the traps and rotating obstacles of
// shipped levels in their warning colours, the reward box half full and the box opening in a burst of
// coins and confetti. CROWDBURST_SHOTS=DIR keeps the pictures to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "game/balls/CourseWorld.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/crowd/BoxReward.h"
#include "game/crowd/PeopleMove.h"
#include "support/PictureCheck.h"

using testing_support::Capture;
using testing_support::CountHue;
using testing_support::Course;
using testing_support::CourseWorld;
using testing_support::GameHarness;
using testing_support::Region;

namespace {

testing_support::HarnessOptions Drawn() {
    testing_support::HarnessOptions options;
    options.render = true;
    return options;
}

// The part of the picture the main camera shows of a box standing on the ground around `centre`
// (half sizes across and along the lane, up to `height`).
Region OnScreen(const GameHarness& game, const glm::vec3& centre, glm::vec2 half, float height) {
    Region r{1, 1, 0, 0};
    for (float dx : {-half.x, half.x})
        for (float dz : {-half.y, half.y})
            for (float y : {0.0f, height})
                if (const auto at = game.WorldToFraction(centre + glm::vec3(dx, y, dz))) {
                    r.left = std::min(r.left, at->x), r.right = std::max(r.right, at->x);
                    r.top = std::min(r.top, at->y), r.bottom = std::max(r.bottom, at->y);
                }
    r.left = std::clamp(r.left, 0.0f, 1.0f), r.right = std::clamp(r.right, 0.0f, 1.0f);
    r.top = std::clamp(r.top, 0.0f, 1.0f), r.bottom = std::clamp(r.bottom, 0.0f, 1.0f);
    return r;
}

int WarningRed(const engine::ImageData& image, Region region) {
    // The swept ground is a lighter red than the pieces themselves: counted from a lower strength.
    return CountHue(image, 0, 12, region, 100) + CountHue(image, 350, 360, region, 100);
}
int WarningYellow(const engine::ImageData& image, Region region) {
    return CountHue(image, 38, 56, region);
}

constexpr Region kLeftSide{0.0f, 0.15f, 0.15f, 1.0f};
constexpr Region kRightSide{0.85f, 0.15f, 1.0f, 1.0f};

// The box at z = 14 seen by the stage camera from 10 m behind it; registered people arrive from the
// front.
struct BoxScene {
    CourseWorld world{Course().Ground(4, 30).Add("Box", "reward_box", {0, 0, 14}).End({0, 0, 14}), Drawn()};
    testing_support::TempDir dir;

    void Arrive(int arriving, int expected) {
        world.state().number = expected;
        for (int i = 0; i < expected - arriving; ++i) Register(-3.0f + i, false);
        for (int i = 0; i < arriving; ++i) Register(-0.6f + 1.2f * (i % 2), true);
        world.game().StepUntil(
            [&] { return world.Get<game::BoxReward>("Course/Box")->peopleNumber() == arriving; }, 4.0f);
    }
    void Register(float x, bool walking) {
        game::PeopleBehavior* p = world.Spawn({x, 0, walking ? 11.6f : 6.0f});
        if (!walking) p->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(false);
        world.state().peopleFinal.emplace_back(&p->gameObject());
    }
};

}  // namespace

TEST(WorldScreenshot, AStageShowsItsSceneryBesideTheLane) {
    Course course = Course().Ground(-6, 40).Wall(-4.05f, -6, 40).Wall(4.05f, -6, 40).End({0, 0, 40});
    course.RootComponent({{"type", "CourseTheme"}, {"theme", "meadow"}});
    CourseWorld world(course, Drawn());
    world.game().Frame();
    testing_support::TempDir dir;
    const engine::ImageData image = Capture(world.game(), dir, "stage-meadow.png");
    ASSERT_EQ(image.width, 540);
    // The meadow's green fills both sides beyond the walls, where the void used to be.
    EXPECT_GT(CountHue(image, 80, 140, kLeftSide, 60), 3000);
    EXPECT_GT(CountHue(image, 80, 140, kRightSide, 60), 3000);
}

TEST(WorldScreenshot, SpikesStandOnAStripedWarningPad) {
    CourseWorld world(Course()
                          .Ground(-6, 40)
                          .Add("SpikesA", "hazard", {-2, 0, 6})
                          .Add("SpikesB", "hazard", {2, 0, 9})
                          .End({0, 0, 40}),
                      Drawn());
    world.game().Frame();
    testing_support::TempDir dir;
    const engine::ImageData image = Capture(world.game(), dir, "spike-field.png");
    // Warning yellow (about 45 degrees) of the pads and the red (0 to 10 degrees) of the spikes.
    EXPECT_GT(CountHue(image, 38, 52), 350) << "no yellow warning stripes";
    EXPECT_GT(CountHue(image, 0, 10) + CountHue(image, 350, 360), 300) << "no red spikes";
}

// A trap or rotating obstacle of a shipped level, in view of the first stage's camera after the intro.
struct TrapInView {
    int level;
    const char* piece;  // under the level's Course
    glm::vec2 half;     // of what it covers on the ground, across and along the lane
    int minRed;         // the red of what breaks people and the ground it sweeps (0: none asked)
    int minYellow;      // the yellow of the caution marks: edges, rails, arms
};

class TrapScreenshot : public testing::TestWithParam<TrapInView> {};

TEST_P(TrapScreenshot, ShowsItsWarningColoursWhereItStands) {
    const TrapInView c = GetParam();
    testing_support::HarnessOptions options = Drawn();
    options.settings["level"] = c.level;
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(4.0f);  // the intro ends on the first stage's camera
    // A tap beside the lane starts the level (the start panel's upgrade row goes) but makes no ball.
    game.Tap({0.03f, 0.45f});
    game.Step(1.0f);
    engine::Transform* piece =
        game::LevelManager::Instance()->_currentLevelItem->transform().Find(std::string("Course/") + c.piece);
    ASSERT_NE(piece, nullptr) << c.piece;
    const Region where = OnScreen(game, piece->position(), c.half, 1.2f);
    ASSERT_GT(where.right - where.left, 0.1f) << "the piece is too small to read on screen";

    testing_support::TempDir dir;
    const engine::ImageData image =
        Capture(game, dir, "trap-level" + std::to_string(c.level) + "-" + c.piece + ".png");
    EXPECT_GE(WarningRed(image, where), c.minRed) << "too little warning red where it stands";
    EXPECT_GE(WarningYellow(image, where), c.minYellow) << "too little warning yellow where it stands";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, TrapScreenshot,
                         testing::Values(TrapInView{7, "Spinner1", {1.8f, 1.8f}, 4000, 700},
                                         TrapInView{9, "Trap1", {1.0f, 1.0f}, 1400, 450},
                                         TrapInView{9, "Rail1", {3.8f, 0.3f}, 0, 4000},
                                         TrapInView{10, "Turnstile1", {1.9f, 1.9f}, 0, 3200},
                                         TrapInView{18, "Orbit1", {2.6f, 2.6f}, 1000, 500},
                                         // a wide lane's, from its high stage camera: smaller on screen
                                         TrapInView{19, "Orbit1", {2.6f, 2.6f}, 500, 300}),
                         [](const testing::TestParamInfo<TrapInView>& info) {
                             return "Level" + std::to_string(info.param.level) + info.param.piece;
                         });

TEST(WorldScreenshot, TheRewardBoxHalfFullShowsItsGoldRising) {
    BoxScene scene;
    scene.Arrive(2, 4);
    scene.world.Hold(1.0f);
    const engine::ImageData image = Capture(scene.world.game(), scene.dir, "reward-box-half.png");
    const int gold = CountHue(image, 40, 52);
    EXPECT_GT(gold, 1500) << "the half fill is hard to see";
}

TEST(WorldScreenshot, TheRewardBoxOpensInABurstOfCoinsAndConfetti) {
    BoxScene scene;
    scene.Arrive(2, 2);
    auto* lid = scene.world.Get<engine::Animator>("Course/Box");
    ASSERT_TRUE(scene.world.game().StepUntil([&] { return lid->enabled(); }, 4.0f))
        << "the full box never opened";
    scene.world.Hold(0.45f);
    const engine::ImageData image = Capture(scene.world.game(), scene.dir, "reward-box-opening.png");
    // Gold of the heap and the coins, and confetti of the other colours above the box.
    EXPECT_GT(CountHue(image, 40, 52), 3000);
    const Region above{0.0f, 0.15f, 1.0f, 0.5f};
    EXPECT_GT(CountHue(image, 200, 230, above, 100), 40) << "no blue confetti";
    EXPECT_GT(CountHue(image, 120, 150, above, 100), 40) << "no green confetti";
}
