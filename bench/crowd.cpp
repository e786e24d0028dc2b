// The crowd as the game runs it: N people released from the pool walk into a target and pile up, with
// every game step they take (walking, counting at the target and through neighbours, money and coins,
// progress checks) and the engine's whole frame except drawing; beside it the same number of capsules
// moved the same way in a bare Bullet world. Each benchmark warms up until the crowd has piled, then
// times whole frames of one physics step each.
//
//   bench_crowd [--crowd_threads=N] [--huge_pages=0] [--benchmark_filter=...]
//               [--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true]
//
// --crowd_threads: the threads the crowd step may use (1: one thread; absent: as the physics world chooses,
// PhysicsSettings::crowdThreads). --huge_pages=0: the heap on 4 KB pages (see bench/support/BenchFlags.h).
//
// After the table it prints, per crowd size, game ms / bare ms and the heap allocations (operator new)
// per timed game frame (Bullet allocates through malloc and is not counted), and the ratio against a
// flat bare crowd whose bodies are held at one height (the baseline before the bodies kept theirs),
// then the game's cost a person and its multiple of that at the smallest crowd timed. With repetitions each
// figure is the median of the rounds (allocations: the most in any round), and interleaving runs the game's
// and bare Bullet's rounds in a shuffled order, so that a slow spell of a shared machine falls on both sides
// of the ratio. A filter of the game's rounds alone (--benchmark_filter='BM_GameCrowd/(100|5000)/') prints
// the same table without the bare columns, in seconds instead of minutes at 5,000. Where a timed game frame
// allocates: see bench/support/HeapCounter.h (a breakpoint per allocation).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/BareBulletCrowd.h"
#include "bench/support/CrowdSizes.h"
#include "bench/support/GameCrowd.h"
#include "bench/support/HeapCounter.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/HeapPages.h"
#include "engine/runtime/Runtime.h"
#include "game/GameComponents.h"
#include "game/core/Enumerations.h"
#include "game/core/GameManager.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/core/PoolManager.h"

namespace {

using bench::kStep;
constexpr int kWarmFrames = 400;  // 8 s: the crowd has reached the target and piled up

// Per crowd size, the mean frame of each repetition (--benchmark_repetitions=N runs each benchmark N times,
// each with a fresh crowd); the table shows their medians.
std::map<int, std::vector<double>> gameMs;
std::map<int, std::vector<double>> bareMs;
std::map<int, std::vector<double>> flatMs;
std::map<int, std::vector<double>> gameAllocations;  // per timed frame

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2.0;
}

// Times `frame` over the benchmark's iterations and adds the mean to `into`.
template <class F>
void TimeFrames(benchmark::State& state, std::map<int, std::vector<double>>& into, F&& frame,
                std::map<int, std::vector<double>>* allocationsInto = nullptr) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    long allocated = 0;
    if (allocationsInto) bench::timing = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        const long before = bench::HeapAllocations();
        frame();
        allocated += bench::HeapAllocations() - before;
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    bench::timing = false;
    const auto iterations = static_cast<double>(state.iterations());
    into[static_cast<int>(state.range(0))].push_back(total / iterations);
    if (allocationsInto)
        (*allocationsInto)[static_cast<int>(state.range(0))].push_back(static_cast<double>(allocated) /
                                                                       iterations);
    state.counters["people"] = static_cast<double>(state.range(0));
}

void BM_GameCrowd(benchmark::State& state) {
    bench::GameCrowd crowd(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmFrames; ++i) crowd.Frame();
    TimeFrames(
        state, gameMs, [&] { crowd.Frame(); }, &gameAllocations);
}

// The same people, start, speed and target; the target block stands at z = 0. Like the game's people,
// the bodies keep the height the solver gives them (gravity on, the walk writes x and z): their capsule
// centre starts 0.25 m above the person's origin.
void BM_BareBullet(benchmark::State& state) {
    std::vector<glm::vec3> starts = bench::StartPositions(static_cast<int>(state.range(0)));
    for (glm::vec3& p : starts) p.y += 0.25f;
    bench::BareBulletCrowd crowd(starts, glm::vec3(0.0f, 0.55f, 6.0f), 4.0f, 0.0f, {}, {.freeHeight = true});
    for (int i = 0; i < kWarmFrames; ++i) crowd.Step(kStep);
    TimeFrames(state, bareMs, [&] { crowd.Step(kStep); });
}

// The flat variant: every body is put back at one height each step (cheaper: nobody climbs).
void BM_BareBulletFlat(benchmark::State& state) {
    bench::BareBulletCrowd crowd(bench::StartPositions(static_cast<int>(state.range(0))),
                                 glm::vec3(0.0f, 0.3f, 6.0f), 4.0f, 0.0f);
    for (int i = 0; i < kWarmFrames; ++i) crowd.Step(kStep);
    TimeFrames(state, flatMs, [&] { crowd.Step(kStep); });
}

}  // namespace

BENCHMARK(BM_BareBulletFlat)->Apply(bench::CrowdSizes);
BENCHMARK(BM_BareBullet)->Apply(bench::CrowdSizes);
BENCHMARK(BM_GameCrowd)->Apply(bench::CrowdSizes);

int main(int argc, char** argv) {
    bench::TakeBenchFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "\npeople  game ms/frame  bare Bullet ms/step  ratio  allocations/frame  flat bare ms  ratio  "
        "rounds  us/person  x smallest\n");
    double smallestPerPerson = 0.0;  // us a person at the smallest crowd timed
    // A crowd timed without bare Bullet (a filter of the game's rounds alone, much quicker at 5,000) leaves
    // the bare columns empty.
    auto medianOf = [](const std::map<int, std::vector<double>>& rounds, int n) {
        const auto at = rounds.find(n);
        return at == rounds.end() ? 0.0 : Median(at->second);
    };
    for (const auto& [n, gameRounds] : gameMs) {
        const double game = Median(gameRounds);
        std::printf("%6d  %13.2f", n, game);
        if (const double bare = medianOf(bareMs, n); bare > 0)
            std::printf("  %19.2f  %5.2f", bare, game / bare);
        else
            std::printf("  %19s  %5s", "", "");
        std::printf("  %17.2f", *std::max_element(gameAllocations[n].begin(), gameAllocations[n].end()));
        if (const double flat = medianOf(flatMs, n); flat > 0)
            std::printf("  %12.2f  %5.2f", flat, game / flat);
        else
            std::printf("  %12s  %5s", "", "");
        const double perPerson = game * 1000.0 / n;
        if (smallestPerPerson <= 0) smallestPerPerson = perPerson;
        std::printf("  %6zu  %9.2f  %10.2f\n", gameRounds.size(), perPerson, perPerson / smallestPerPerson);
    }
    std::printf("\nmemory on huge pages at the end: %zu MB (--huge_pages=%d)\n",
                engine::MemoryOnHugePages() >> 20, bench::hugePages ? 1 : 0);
    return 0;
}
