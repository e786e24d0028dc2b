// The frame pacer's deadlines: one period apart, none when uncapped, counted afresh after a long frame.
#include <gtest/gtest.h>

#include "engine/runtime/FramePacer.h"

namespace {

using engine::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

TEST(FramePacer, DeadlinesFollowTheRate) {
    struct Step {
        int nowMs;       // when the frame ends
        int deadlineMs;  // when the next one may start
    };
    struct Case {
        const char* name;
        double fps;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"quick frames sleep to the period", 50, {{0, 0}, {5, 20}, {22, 40}, {41, 60}}},
        {"uncapped never sleeps", 0, {{0, 0}, {5, 5}, {6, 6}}},
        {"a late frame does not sleep", 50, {{0, 0}, {30, 30}}},
        {"a long frame starts the count afresh", 50, {{0, 0}, {5, 20}, {100, 100}, {105, 120}}},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.fps);
        const Clock::time_point start{};
        for (const Step& s : c.steps)
            EXPECT_EQ(pacer.Deadline(start + milliseconds(s.nowMs)) - start, milliseconds(s.deadlineMs))
                << c.name << " at " << s.nowMs << " ms";
    }
}

TEST(FramePacer, ANegativeRateMeansNoCap) {
    FramePacer pacer(-5);
    EXPECT_EQ(pacer.rate(), 0);
}

}  // namespace
