// Drawing the crowd: the game's whole frame drawn offscreen (SDL's offscreen driver, the same OpenGL
// renderer as the window) with 100, 1,000 and 5,000 people piled at a target, in milliseconds per frame,
// and the draw calls of the frame, which must not grow with the crowd (people are drawn instanced).
//
//   bench_draw_crowd [--benchmark_filter=...]
//
// After the table it prints, per crowd size, ms per frame, draw calls, instances and triangles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "bench/support/GameCrowd.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderService.h"

namespace {

constexpr int kWarmFrames = 400;  // 8 s: the crowd has reached the target and piled up

struct Drawn {
    double ms = 0;
    engine::RenderStats stats;
};
std::map<int, Drawn> drawn;

void BM_DrawCrowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::GameCrowd crowd(n, /*draw=*/true);
    engine::RenderService* render = crowd.runtime().render();
    if (!render || !render->device()) {
        state.SkipWithError("no offscreen OpenGL device on this machine");
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i) crowd.Frame();
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        crowd.Frame();
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const engine::RenderStats& stats = render->device()->Stats();
    drawn[n] = {total / static_cast<double>(state.iterations()), stats};
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
}

}  // namespace

BENCHMARK(BM_DrawCrowd)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv) {
    // Offscreen drawing needs no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\npeople  ms/frame  draw calls  instances  triangles\n");
    for (const auto& [n, d] : drawn)
        std::printf("%6d  %8.2f  %10d  %9d  %9ld\n", n, d.ms, d.stats.drawCalls, d.stats.instances,
                    static_cast<long>(d.stats.triangles));
    return 0;
}
