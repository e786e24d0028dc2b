/*
 * Steps the tween drivers frame by frame and compares scale, colour, position, rotation and
 * anchored position with values worked out by hand. A tween is started through PimTweenExtension
 * or directly on a driver component, then advances only as engine.Frame runs, and its completion
 * callback is chained onto the driver that the start call returns. The tests pin down the shared
 * rules: linear progress, an exact landing on the target, one callback per finished tween, and a
 * new start replacing the running one. They also show where the kinds differ, as the colour driver
 * overwrites outside changes while the position driver adds to them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/ui/tween/PimTweenAnchorPosDriver.h"
#include "game/ui/tween/PimTweenColorDriver.h"
#include "game/ui/tween/PimTweenExtension.h"
#include "game/ui/tween/PimTweenPositionDriver.h"
#include "game/ui/tween/PimTweenRotationDriver.h"
#include "game/ui/tween/PimTweenScaleDriver.h"

using namespace engine;
using namespace game;

namespace {

// A tenth of a second per frame, so a 1 s tween moves a tenth of its way each frame and the
// expected values can be read off the frame count.
constexpr float kFrame = 0.1f;

// An eps of 0 asks for exact equality, which some tests use for the landing on the target.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectNear(const glm::vec4& a, const glm::vec4& b, float eps = 1e-4f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], eps) << "component " << i;
}

// The members are built in this order and depend on it: the coin comes from the engine's scene and
// the image from the coin.
class PimTweenTest : public ::testing::Test {
protected:
    Engine engine;
    // The last argument gives the object a RectTransform, as a UI element needs.
    SceneObject* coin = engine.scene().CreateObject("coin", nullptr, true);
    Image* image = coin->AddComponent<Image>();

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
};

TEST_F(PimTweenTest, AScaleTweenIsLinearAndEndsExactlyOnItsTargetThenCallsBack) {
    int completions = 0;
    glm::vec3 scaleAtCompletion{0.0f};
    PimTweenExtension::PimTweenDoScale(coin->transform(), {2, 2, 2}, 0.3f).OnComplete([&] {
        ++completions;
        scaleAtCompletion = coin->transform().localScale();
    });
    Frames(1);
    // From 1 to 2 over 0.3 s, one frame of 0.1 s covers a third of the way.
    ExpectNear(coin->transform().localScale(), glm::vec3(1 + 1.0f / 3));
    Frames(1);
    ExpectNear(coin->transform().localScale(), glm::vec3(1 + 2.0f / 3));
    EXPECT_EQ(completions, 0);
    Frames(1);  // the remaining time reaches 0 (or a rounding step under it): the exact target
    Frames(1);
    EXPECT_EQ(coin->transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scaleAtCompletion, glm::vec3(2, 2, 2));
    Frames(3);  // idle afterwards: no further steps or callbacks
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(coin->transform().localScale(), glm::vec3(2, 2, 2));
    // One driver per kind, reused.
    PimTweenExtension::PimTweenDoScale(coin->transform(), {1, 1, 1}, 0.2f);
    // The second start found the driver that the first one had added.
    EXPECT_EQ(coin->GetComponents<PimTweenScaleDriver>().size(), 1u);
}

TEST_F(PimTweenTest, FadingToZeroKeepsTheColourAndHidesInTheCallback) {
    image->color = {1, 1, 1, 1};
    PimTweenExtension::PimTweenDoFade(*image, 0.0f, 0.3f).OnComplete([&] { coin->SetActive(false); });
    Frames(1);
    // Alpha has gone a third of the way from 1 to 0, leaving 2/3, while red, green and blue stay
    // as they were.
    ExpectNear(image->color, {1, 1, 1, 2.0f / 3});
    // Two frames use up the remaining 0.2 s; the third covers a rounding remainder. The callback
    // switches off the very object that carries the driver.
    Frames(3);
    EXPECT_EQ(image->color, glm::vec4(1, 1, 1, 0));
    EXPECT_FALSE(coin->activeSelf());
}

TEST_F(PimTweenTest, TheColourDriverOverwritesOtherChangesDuringTheTween) {
    image->color = {1, 0, 0, 1};
    auto& driver = coin->AddComponent<PimTweenColorDriver>()->DoColor({0, 0, 1, 1}, 1.0f);
    Frames(5);
    image->color = {0, 1, 0, 1};  // someone else writes the colour
    Frames(1);
    // Six tenths of the way from red to blue: red 1 - 0.6 = 0.4, blue 0.6. The green written in
    // between leaves no trace, since the colour is worked out from the tween's start and not from
    // the current value.
    ExpectNear(image->color, {0.4f, 0, 0.6f, 1});
    Frames(5);
    EXPECT_EQ(image->color, glm::vec4(0, 0, 1, 1));
    EXPECT_FALSE(driver.isRunning());
}

TEST_F(PimTweenTest, ZeroOrNegativeDurationsChangeNothingAndNeverCallBack) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        int completions = 0;
        // Start values are restored for each duration, so the second round doesn't rest on the
        // first.
        coin->transform().SetLocalScale({1, 1, 1});
        image->color = {1, 1, 1, 1};
        auto& scale = PimTweenExtension::PimTweenDoScale(coin->transform(), {3, 3, 3}, duration);
        scale.OnComplete([&] { ++completions; });
        PimTweenExtension::PimTweenDoFade(*image, 0.0f, duration).OnComplete([&] { ++completions; });
        // The start call still returns a usable driver, so chaining OnComplete works, but nothing
        // is running that could call it.
        EXPECT_FALSE(scale.isRunning());
        Frames(3);
        EXPECT_EQ(coin->transform().localScale(), glm::vec3(1, 1, 1));
        EXPECT_EQ(image->color, glm::vec4(1, 1, 1, 1));
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(PimTweenTest, ANewTweenAbandonsTheRunningOneAndItsCallback) {
    int firstDone = 0, secondDone = 0;
    PimTweenExtension::PimTweenDoScale(coin->transform(), {3, 3, 3}, 1.0f).OnComplete([&] { ++firstDone; });
    Frames(5);
    // Half of the way from 1 to 3.
    ExpectNear(coin->transform().localScale(), glm::vec3(2));
    // From where the first stopped, 2 -> 0 over 0.4 s.
    PimTweenExtension::PimTweenDoScale(coin->transform(), {0, 0, 0}, 0.4f).OnComplete([&] { ++secondDone; });
    Frames(1);
    // A quarter of the 0.4 s has passed: 2 - 2 * 0.25 = 1.5.
    ExpectNear(coin->transform().localScale(), glm::vec3(1.5f));
    Frames(10);
    EXPECT_EQ(coin->transform().localScale(), glm::vec3(0, 0, 0));
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);

    // Starting again through the entry point clears the stored callback even if none is chained.
    PimTweenExtension::PimTweenDoScale(coin->transform(), {1, 1, 1}, 0.1f);
    Frames(2);
    // The count would be 2 if the callback of the previous tween had survived the new start.
    EXPECT_EQ(secondDone, 1);
}

TEST_F(PimTweenTest, AFrameLongerThanTheTweenCompletesItInOneFrame) {
    int completions = 0;
    PimTweenExtension::PimTweenDoScale(coin->transform(), {2, 2, 2}, 0.3f).OnComplete([&] { ++completions; });
    // Even capped at a third of a second, the frame outlasts the 0.3 s tween. A duration above
    // that cap would not finish here.
    engine.Frame(5.0f);  // a hitch (game time counts it as at most a third of a second)
    EXPECT_EQ(coin->transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(completions, 1);
}

TEST_F(PimTweenTest, AnInactiveObjectPausesItsTweens) {
    PimTweenExtension::PimTweenDoScale(coin->transform(), {2, 2, 2}, 1.0f);
    Frames(5);
    coin->SetActive(false);
    Frames(10);
    // Still the value from before the pause: five frames took it from 1 to 1.5, and the ten
    // inactive ones added nothing.
    ExpectNear(coin->transform().localScale(), glm::vec3(1.5f));
    coin->SetActive(true);
    Frames(2);
    // Two more frames add 0.2, so the tween resumes where it stopped and does not make up for the
    // lost time.
    ExpectNear(coin->transform().localScale(), glm::vec3(1.7f));
}

TEST_F(PimTweenTest, TransformDriversAddTheirStepToTheCurrentValueAndStillLandOnTarget) {
    auto* mover = coin->AddComponent<PimTweenPositionDriver>();
    mover->DoMove({10, 0, 0}, 1.0f);
    Frames(5);
    ExpectNear(coin->transform().position(), {5, 0, 0});
    coin->transform().SetPosition({5, 3, 0});  // pushed by someone else: the path shifts
    Frames(1);
    // The step is 1 per frame along x, so 5 becomes 6, and the outside push to y 3 stays until the
    // end.
    ExpectNear(coin->transform().position(), {6, 3, 0});
    Frames(5);
    // The last step sets the target itself, which removes the push as well.
    ExpectNear(coin->transform().position(), {10, 0, 0}, 0.0f);

    // Local moves are local to the parent.
    SceneObject* parent = engine.scene().CreateObject("parent");
    parent->transform().SetPosition({100, 0, 0});
    coin->transform().SetParent(&parent->transform(), false);
    coin->transform().SetLocalPosition({0, 0, 0});
    // The same driver now runs a local move, so one component serves both spaces.
    mover->DoLocalMove({0, 4, 0}, 0.4f);
    Frames(5);
    ExpectNear(coin->transform().localPosition(), {0, 4, 0}, 0.0f);
    ExpectNear(coin->transform().position(), {100, 4, 0});
}

TEST_F(PimTweenTest, RotationTurnsPerComponentWithoutWrapping) {
    auto* turner = coin->AddComponent<PimTweenRotationDriver>();
    coin->transform().SetLocalEulerAngles({0, 350, 0});
    turner->DoLocalEulerY(10, 1.0f);  // back through 340 degrees, not forward through 20
    Frames(5);
    // The turn is 10 - 350 = -340 degrees, and half of it leads to 350 - 170 = 180. The short way
    // round would be at 0 here.
    EXPECT_NEAR(coin->transform().localEulerAngles().y, 180.0f, 1e-2f);
    Frames(6);
    EXPECT_NEAR(coin->transform().localEulerAngles().y, 10.0f, 1e-2f);

    turner->DoEulerZ(90, 0.5f);
    Frames(6);
    // Only z was tweened, so y keeps the 10 degrees of the earlier turn. The wider tolerance
    // allows for the rounding of angle conversions.
    ExpectNear(coin->transform().eulerAngles(), {0, 10, 90}, 1e-2f);
}

TEST_F(PimTweenTest, AnchoredPositionTweensMoveOneOrBothAxes) {
    SceneObject* panel = engine.scene().CreateObject("panel", nullptr, true);
    // The cast is unchecked and relies on the panel having been created with a rectangle.
    auto& rt = static_cast<RectTransform&>(panel->transform());
    rt.SetAnchoredPosition({100, 50});
    auto* slider = panel->AddComponent<PimTweenAnchorPosDriver>();
    slider->DoAnchorPosX(-750, 1.0f);
    Frames(5);
    // From 100 to -750 is -850, so half of the time gives 100 - 425 = -325, with y left alone.
    EXPECT_NEAR(rt.anchoredPosition().x, 100 + (-850) * 0.5f, 1e-3f);
    EXPECT_EQ(rt.anchoredPosition().y, 50);
    Frames(6);
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-750, 50));
    slider->DoAnchorPosY(0, 0.2f);
    Frames(3);
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-750, 0));

    // A driver on an object without a rectangle stays idle.
    SceneObject* plain = engine.scene().CreateObject("plain");
    auto* lost = plain->AddComponent<PimTweenAnchorPosDriver>();
    // The call returns the idle driver, so a caller can still chain on it.
    EXPECT_FALSE(lost->DoAnchorPos({5, 5}, 1.0f).isRunning());
}

}  // namespace
