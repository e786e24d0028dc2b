// Pictures of the world and the pieces, drawn offscreen and checked for what must be in them: a
// stage's scenery beside the lane, spikes on their warning pad, the reward box half full and the box
// opening in a burst of coins and confetti. CROWDBURST_SHOTS=DIR keeps the pictures to look at.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "game/balls/CourseWorld.h"
#include "game/crowd/BoxReward.h"
#include "game/crowd/PeopleMove.h"
#include "support/PictureCheck.h"

using testing_support::Capture;
using testing_support::CountHue;
using testing_support::Course;
using testing_support::CourseWorld;
using testing_support::Region;

namespace {

testing_support::HarnessOptions Drawn() {
    testing_support::HarnessOptions options;
    options.render = true;
    return options;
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
