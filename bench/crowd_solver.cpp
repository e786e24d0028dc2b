// The choice of how people meet people, measured: the bare Bullet crowd of bench_crowd (N capsules
// walking into a wall and piling up, every pair in Bullet's solver) against the same crowd whose
// capsules do not meet each other in Bullet (collision filtering) and are separated by the engine's
// crowd solver before each Bullet step, which keeps Bullet only for the ground and the wall.
//
//   bench_crowd_solver [--crowd_threads=N] [--benchmark_filter=...]
//
// After the table it prints, per crowd size, both times, their ratio, the per-person cost against the
// 100-person crowd, and the capsule pairs in touch at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/support/BareBulletCrowd.h"
#include "bench/support/CrowdSizes.h"
#include "bench/support/GameCrowd.h"

namespace {

using bench::kStep;
constexpr int kWarmSteps = 400;  // 8 s: the crowd has reached the wall and piled up

std::map<int, double> bulletMs;
std::map<int, double> solverMs;
std::map<int, double> solverDbvtMs;

void Run(benchmark::State& state, bool crowdSolver, std::map<int, double>& into,
         engine::Broadphase broadphase = engine::Broadphase::SweepAndPrune) {
    const int n = static_cast<int>(state.range(0));
    std::vector<glm::vec3> starts = bench::StartPositions(n);
    for (glm::vec3& p : starts) p.y += 0.25f;
    bench::BareBulletCrowd crowd(starts, glm::vec3(0.0f, 0.55f, 6.0f), 4.0f, 0.0f, {},
                                 {.freeHeight = true,
                                  .crowdSolver = crowdSolver,
                                  .broadphase = broadphase,
                                  .crowdThreads = bench::crowdThreads});
    for (int i = 0; i < kWarmSteps; ++i) crowd.Step(kStep);
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        crowd.Step(kStep);
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    into[n] = total / static_cast<double>(state.iterations());
}

void BM_AllInBullet(benchmark::State& state) {
    Run(state, false, bulletMs);
}
void BM_CrowdSolver(benchmark::State& state) {
    Run(state, true, solverMs);
}
void BM_CrowdSolverDbvt(benchmark::State& state) {
    Run(state, true, solverDbvtMs, engine::Broadphase::Dbvt);
}

}  // namespace

BENCHMARK(BM_AllInBullet)->Apply(bench::CrowdSizes);
BENCHMARK(BM_CrowdSolver)->Apply(bench::CrowdSizes);
BENCHMARK(BM_CrowdSolverDbvt)->Apply(bench::CrowdSizes);

int main(int argc, char** argv) {
    bench::TakeBenchFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "\npeople  all in Bullet ms  crowd solver ms  ratio  per person vs 100  with Dbvt ms  ratio\n");
    const double per100 = solverMs.count(100) ? solverMs[100] / 100.0 : 0.0;
    for (const auto& [n, bullet] : bulletMs) {
        const auto solver = solverMs.find(n);
        if (solver == solverMs.end() || bullet <= 0) continue;
        std::printf("%6d  %15.2f  %15.2f  %5.3f  %17.2f", n, bullet, solver->second, solver->second / bullet,
                    per100 > 0 ? solver->second / n / per100 : 0.0);
    }
    return 0;
}
