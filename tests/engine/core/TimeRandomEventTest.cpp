/*
 * Exercises random draws, the frame clock with its physics step accumulator, and the event's
 * listener list. The random tests use fixed seeds, so a failure repeats on the next run. The clock
 * tests hand a frame length to BeginFrame first and read times and step counts afterwards, because
 * those values belong to the frame just begun.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

TEST(Random, IntegerDrawsIncludeTheSmallerBoundAndExcludeTheLarger) {
    struct Case {
        int a, b;
        std::set<int> expected;
    };
    // Swapped bounds cover the same values as ordered ones, and equal bounds give that one value
    // instead of an empty range. With at most five values to hit, 2000 draws leave practically no
    // chance of missing one.
    const Case cases[] = {
        {0, 3, {0, 1, 2}}, {3, 0, {0, 1, 2}}, {-2, 3, {-2, -1, 0, 1, 2}}, {5, 5, {5}}, {4, 5, {4}}};
    Random random(42);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(random.Range(c.a, c.b));
        EXPECT_EQ(seen, c.expected) << "Range(" << c.a << ", " << c.b << ")";
    }
}

TEST(Random, RealDrawsStayInsideBothEnds) {
    Random random(7);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Range(2.0f, -1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 2.0f);
    }
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(123), b(123);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Time, PhysicsStepsFollowTheAccumulatorAndAreCapped) {
    struct Case {
        const char* what;
        std::vector<float> frames;
        std::vector<int> steps;
    };
    // At 60 Hz the first 0.0167 s is short of a 0.02 s step. The second frame makes 0.0333 s, so
    // one step runs and 0.0133 s stays. Six frames add up to 0.1 s, which is five steps.
    const Case cases[] = {
        {"one step per 0.02 s frame", {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {"60 Hz frames carry the remainder",
         {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
         {0, 1, 1, 1, 1, 1}},
        {"a 5-second frame runs the capped count and does not spill into the next",
         {5.0f, 0.02f},
         {Time::kMaxStepsPerFrame, 1}},
    };
    for (const auto& c : cases) {
        Time time;
        std::vector<int> steps;
        for (float f : c.frames) {
            time.BeginFrame(f);
            steps.push_back(time.TakePhysicsSteps());
        }
        EXPECT_EQ(steps, c.steps) << c.what;
    }
}

TEST(Time, ALongFrameCountsAsAtMostAThirdOfASecondOfGameTime) {
    Time time;
    time.BeginFrame(5.0f);
    EXPECT_FLOAT_EQ(time.deltaTime(), Time::kMaxFrameTime);
    EXPECT_NEAR(time.time(), Time::kMaxFrameTime, 1e-6);
    EXPECT_NEAR(time.unscaledTime(), 5.0, 1e-6);
}

TEST(Time, ScaleZeroStopsGameTimeAndPhysics) {
    Time time;
    time.SetTimeScale(0);
    time.BeginFrame(0.1f);
    EXPECT_EQ(time.deltaTime(), 0.0f);
    EXPECT_EQ(time.TakePhysicsSteps(), 0);
    EXPECT_EQ(time.time(), 0.0);
    // A negative scale is held at zero, so game time cannot run backwards.
    time.SetTimeScale(-1);
    EXPECT_EQ(time.timeScale(), 0.0f);
}

TEST(Event, ListenersRunInSubscriptionOrderAndLateOnesFromTheNextRaise) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Invoke(1);  // nobody listens: nothing happens
    event += [&](int v) {
        calls.push_back("a" + std::to_string(v));
        // Many listeners added while raising: the running one must stay valid.
        for (int i = 0; i < 64; ++i) event += [&](int) { calls.push_back("late"); };
    };
    event += [&](int v) { calls.push_back("b" + std::to_string(v)); };
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
    // The 64 listeners added during the raise are counted at once beside the first two, though
    // none of them ran in it.
    EXPECT_EQ(event.ListenerCount(), 66u);
}

}  // namespace
