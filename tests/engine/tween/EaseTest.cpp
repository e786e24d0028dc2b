// The easing curves: exact ends and known midpoints.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine::tween;

// Walks the enum by number from 0 to InOutBounce, so a curve added after that one would go
// untested until the bound is moved.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        // Times outside 0 to 1 are clamped, so a tween that overruns its duration still gets its
        // exact end value.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 7.0f), 1.0f);
        // Continuous near the ends (the circular curves are steepest there).
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
        // At its steep end a circular curve moves by about sqrt(2 * 1e-4) = 0.014, which is what
        // the tolerance of 0.02 leaves room for.
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // The values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125 and
    // mirrors to 0.875 at 0.75; OutExpo at 0.5 is 1 - 2^-5 = 0.96875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InOutSine, 0.25f, 0.14645f},
        {Ease::OutBack, 0.5f, 1.08770f},   {Ease::InBack, 0.5f, -0.08770f},
        {Ease::InOutBack, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-4f);
    }
}

TEST(Ease, BackOvershootsAndElasticSwingsPastTheEnd) {
    float highest = 0;
    for (int i = 1; i < 100; ++i) highest = std::max(highest, Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_NEAR(highest, 1.1f, 0.01f);  // the default overshoot is about 10 %
    // The optional third argument sets the overshoot, and a larger one lifts the curve.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.5f, 3.0f), Evaluate(Ease::OutBack, 0.5f));

    bool above = false, below = false;
    for (int i = 1; i < 100; ++i) {
        const float v = Evaluate(Ease::OutElastic, i / 100.0f);
        above = above || v > 1.0f;
        // The first tenth is left out because the curve is still climbing from 0 there. A value
        // below 1 after that shows a real swing back.
        below = below || (i > 10 && v < 1.0f);
    }
    EXPECT_TRUE(above && below);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_STREQ(EaseName(Ease::OutBack), "OutBack");
}
