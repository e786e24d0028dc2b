// The worker pool: every part of a job runs exactly once, on any number of threads, job after job, and
// the caller sees every part's writes when Run returns.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/WorkerPool.h"

namespace {

using engine::WorkerPool;

struct PoolCase {
    int threads;
    int parts;
};

void PrintTo(const PoolCase& c, std::ostream* os) {
    *os << c.threads << " threads, " << c.parts << " parts";
}

class WorkerPoolRuns : public ::testing::TestWithParam<PoolCase> {};

TEST_P(WorkerPoolRuns, EveryPartOnceInEachJob) {
    const PoolCase c = GetParam();
    WorkerPool pool(c.threads);
    EXPECT_EQ(pool.threads(), c.threads);
    std::vector<int> runs(static_cast<size_t>(c.parts), 0);
    std::vector<std::thread::id> by(static_cast<size_t>(c.parts));
    // Many short jobs back to back: a worker that wakes late must not run a part of the next job twice
    // or miss one.
    for (int job = 0; job < 300; ++job) {
        auto part = [&](int i) {
            runs[static_cast<size_t>(i)] += 1;
            by[static_cast<size_t>(i)] = std::this_thread::get_id();
        };
        pool.Run(c.parts, part);
        for (int i = 0; i < c.parts; ++i) ASSERT_EQ(runs[static_cast<size_t>(i)], job + 1) << "part " << i;
    }
    if (c.threads == 1) {
        for (const std::thread::id& id : by) EXPECT_EQ(id, std::this_thread::get_id()) << "no worker started";
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, WorkerPoolRuns,
                         ::testing::Values(PoolCase{1, 7}, PoolCase{2, 1}, PoolCase{2, 9}, PoolCase{4, 3},
                                           PoolCase{4, 64}, PoolCase{8, 0}));

// Parts that take their time spread over the workers: with several threads some part runs off the
// calling thread (the workers are really there), and the results are all in when Run returns.
TEST(WorkerPool, PartsRunOnTheWorkersAndAreAllDoneOnReturn) {
    WorkerPool pool(4);
    std::vector<long> sums(16, 0);
    std::vector<std::thread::id> by(16);
    auto part = [&](int i) {
        long sum = 0;
        for (long k = 0; k < 200000; ++k) sum += (k * (i + 1)) % 7;
        sums[static_cast<size_t>(i)] = sum;
        by[static_cast<size_t>(i)] = std::this_thread::get_id();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    pool.Run(16, part);
    for (int i = 0; i < 16; ++i) {
        long expected = 0;
        for (long k = 0; k < 200000; ++k) expected += (k * (i + 1)) % 7;
        EXPECT_EQ(sums[static_cast<size_t>(i)], expected) << "part " << i;
    }
    int elsewhere = 0;
    for (const std::thread::id& id : by) elsewhere += id != std::this_thread::get_id() ? 1 : 0;
    EXPECT_GT(elsewhere, 0);
}

}  // namespace
