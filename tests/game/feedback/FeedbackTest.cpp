// Feedback on the real game scene: "GET READY" while presses are off after a stage clear (and not
// before the first press), a shake of the moves counter for a press with no moves left, the failed
// panel's count of people still needed, and the completed panel's confetti.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/balls/CourseWorld.h"
#include "game/crowd/Targe.h"
#include "game/feedback/GetReadyHint.h"
#include "game/feedback/NoMovesShake.h"
#include "game/feedback/PanelConfetti.h"
#include "game/ui/StartPanel.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

// Two targets in a row, so that finishing the first at z = 8 is a stage clear with a second stage
// still ahead. `need` applies to the first target only, and each test picks it with `moves` to
// force either a clear or a loss.
Course TwoStages(int need, int moves) {
    return Course()
        .Moves(moves)
        .Ground(-6, 20)
        .Ground(20, 50)
        .Add("First", "target", {0, 0, 8},
             {{"components", {{{"type", "Targe"}, {"needPeopleNumber", need}}}}})
        .Add("Second", "target", {0, 0, 40})
        .End({0, 0, 48});
}

// Looks up `path` below the start panel and gives null when nothing is there.
engine::SceneObject* Hud(const std::string& path) {
    engine::Transform* t = game::StartPanel::Panel()->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// One press at z = 2, short of the first target. The 0.4 s hold must release at least 3 people for
// the clear below, yet leave a target of 40 unfinished.
void Burst(CourseWorld& world, float holdSeconds) {
    world.Press({0, 0, 2});
    world.Hold(holdSeconds);
    world.Release();
}

}  // namespace

TEST(GetReady, ShowsWhilePressesAreOffAfterAStageClearOnly) {
    CourseWorld world(TwoStages(3, 5));
    engine::SceneObject* label = Hud("GetReady/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->activeSelf()) << "the start icon asks for the first press, not GET READY";
    Burst(world, 0.4f);
    EXPECT_FALSE(label->activeSelf()) << "play is on";
    auto* target = world.Get<game::Targe>("Course/First");
    ASSERT_TRUE(world.game().StepUntil([&] { return target->needPeopleNumber() == 0; }, 8.0f));
    // Gives the hint an update after the number has reached zero.
    world.game().Frame();
    EXPECT_TRUE(label->activeSelf()) << "presses are off after the clear";
    // A press meanwhile makes the hint jump instead of doing nothing visible.
    world.Hold(0.5f);
    // Measured after half a second, so that the jump is compared with the hint's settled size.
    const float resting = label->transform().localScale().x;
    world.Press({0, 0, 2});
    world.Hold(0.1f);
    EXPECT_GT(label->transform().localScale().x, resting * 1.1f);
    world.Release();
    // Presses come back 6 s after the clear, and the hint goes.
    world.Hold(game::Targe::kInputBackSeconds - 0.6f);
    // The holds since the clear add up to 0.5 + 0.1 + (6 - 0.6) = 6 s, and the extra frame carries
    // the check just past it. A change to either earlier hold must change the 0.6 too.
    EXPECT_FALSE(label->activeSelf());
}

// With 50 people needed, the single burst cannot clear the stage, so the second press fails for
// lack of moves and not because input is off.
TEST(NoMovesShake, APressWithNoMovesLeftShakesTheCounterAndFlashesItRed) {
    CourseWorld world(TwoStages(50, 1));
    engine::SceneObject* counter = Hud("Move");
    auto* number = Hud("Move/MoveNumber")->GetComponent<engine::Text>();
    auto* shake = counter->GetComponent<game::NoMovesShake>();
    ASSERT_TRUE(shake && number);
    // Position and colour are taken before any press, because the end of the test expects exactly
    // these values back, without tolerance.
    const glm::vec3 rest = counter->transform().localPosition();
    const glm::vec4 white = number->color;
    Burst(world, 0.3f);  // the only move
    EXPECT_FALSE(shake->shaking()) << "a press that spawns a ball does not shake";
    world.Press({0, 0, 2});
    world.game().Frames(4);
    EXPECT_TRUE(shake->shaking());
    EXPECT_NE(counter->transform().localPosition(), rest);
    // White has equal red and green, so a gap above 0.3 means green has dropped well below red.
    EXPECT_GT(number->color.r - number->color.g, 0.3f) << "the number flashes red";
    world.Release();
    world.Hold(game::NoMovesShake::kSeconds + 0.1f);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(counter->transform().localPosition(), rest);
    EXPECT_EQ(number->color, white);
}

TEST(FailedPanel, SaysHowManyPeopleTheTargetStillNeeded) {
    CourseWorld world(TwoStages(40, 1));
    Burst(world, 0.4f);
    auto* panel = game::StartPanel::Panel();
    // The wait covers the walk to the target as well as the delay before a loss.
    ASSERT_TRUE(world.game().StepUntil([&] { return panel->fail->activeSelf(); }, 20.0f));
    const int needed = world.Get<game::Targe>("Course/First")->needPeopleNumber();
    // The expected text is the plural wording, so at least two people must still be missing.
    ASSERT_GT(needed, 1);
    const auto* text = panel->fail->transform().Find("Need")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(text->text, std::to_string(needed) + " MORE PEOPLE NEEDED");
}

TEST(CompletedPanel, CelebratesWithConfettiThatFallsAway) {
    CourseWorld world(TwoStages(3, 5));
    auto* panel = game::StartPanel::Panel();
    // Called directly, so no stage has to be played.
    panel->Completed();
    world.game().Frame();
    ASSERT_TRUE(panel->com->activeSelf());
    auto* confetti =
        panel->com->transform().Find("Confetti")->gameObject().GetComponent<game::PanelConfetti>();
    ASSERT_NE(confetti, nullptr);
    // After one frame the whole lot is in the air: pieces start together, and none has expired
    // yet.
    EXPECT_EQ(confetti->flying(), confetti->pieces);
    world.Hold(confetti->seconds + 0.2f);
    EXPECT_EQ(confetti->flying(), 0);
}
