// Drawing the crowd: the game's whole scene drawn offscreen (SDL's offscreen driver, the same OpenGL
// renderer as the window) with 100, 1,000 and 5,000 people piled at a target, seen from a stage camera
// placed as the wide levels place theirs. Each frame runs the game without drawing, then builds the draw
// list and draws it, waiting until the driver has finished the picture, so that what a software
// renderer does on its own threads after the calls return is counted too. The draw calls of the frame
// must not grow with the crowd (people are drawn instanced).
//
//   bench_draw_crowd [--size=WxH] [--warm=FRAMES] [--benchmark_filter=...]
//
// --size draws at another picture size (default 540x960), e.g. a quarter of the pixels to tell the
// work per pixel from the work per person; --warm plays another number of frames before timing (400, 8 s,
// by default: the crowd has piled up). For counts that the load does not move, under callgrind:
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=*BuildDrawList*"
//     "--toggle-collect=*RenderDevice::Render*" "--toggle-collect=*RenderDevice::Finish*"
//     bench_draw_crowd --warm=50 --benchmark_filter=BM_DrawCrowd/1000/
// After the table it prints, per crowd size, the milliseconds of the game frame without drawing, of building
// the list, of drawing it, the list and drawing's ratio to that of 100 people, the processor time of all
// threads for the list and drawing and its ratio, and the draw calls, instances and triangles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

#include "bench/support/GameCrowd.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderService.h"

namespace {

int warmFrames = 400;  // 8 s: the crowd has reached the target and piled up
int width = 540, height = 960;

struct Drawn {
    double gameMs = 0;
    double listMs = 0;
    double drawMs = 0;
    double drawCpuMs = 0;  // processor time of every thread (the driver's too) while drawing
    engine::RenderStats stats;
};
std::map<int, Drawn> drawn;

// Processor time of the whole process: on a shared machine it moves much less with the load than the
// wall time, which waits for the driver's threads to get cores.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_DrawCrowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::GameCrowd crowd(n, /*draw=*/true, width, height);
    engine::RenderService* render = crowd.runtime().render();
    if (!render || !render->device()) {
        state.SkipWithError("no offscreen OpenGL device on this machine");
        return;
    }
    for (int i = 0; i < warmFrames; ++i) crowd.Frame();
    // From here the game frame runs without drawing; the bench draws each frame itself.
    render->SetDrawOnlyForCaptures(true);
    engine::RenderDevice& device = *render->device();
    engine::DrawList list;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    Drawn d;
    for (auto _ : state) {
        const auto start = Clock::now();
        crowd.Frame();
        const auto played = Clock::now();
        const double cpuStart = ProcessCpuMs();
        render->BuildDrawList(crowd.runtime().engine().scene(), list);
        const auto built = Clock::now();
        device.Render(list);
        device.Finish();
        const auto done = Clock::now();
        d.drawCpuMs += ProcessCpuMs() - cpuStart;
        d.gameMs += ms(start, played);
        d.listMs += ms(played, built);
        d.drawMs += ms(built, done);
        state.SetIterationTime(ms(played, done) / 1000.0);
    }
    const auto frames = static_cast<double>(state.iterations());
    d.gameMs /= frames;
    d.listMs /= frames;
    d.drawMs /= frames;
    d.drawCpuMs /= frames;
    d.stats = device.Stats();
    drawn[n] = d;
    state.counters["drawCalls"] = d.stats.drawCalls;
    state.counters["instances"] = d.stats.instances;
    state.counters["triangles"] = d.stats.triangles;
}

}  // namespace

BENCHMARK(BM_DrawCrowd)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->UseManualTime();

int main(int argc, char** argv) {
    // Offscreen drawing needs no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--warm=", 7) == 0) {
            if (std::sscanf(argv[i] + 7, "%d", &warmFrames) != 1 || warmFrames < 0) {
                std::fprintf(stderr, "bench_draw_crowd: --warm wants a number of frames, e.g. 50\n");
                return 1;
            }
        } else if (std::strncmp(argv[i], "--size=", 7) == 0) {
            if (std::sscanf(argv[i] + 7, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::fprintf(stderr, "bench_draw_crowd: --size wants WIDTHxHEIGHT in pixels, e.g. 270x480\n");
                return 1;
            }
        } else {
            continue;
        }
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    bench::TakeBenchFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%dx%d pixels; the timed time above is the list and the drawing\n", width, height);
    std::printf(
        "people  game ms  list ms  draw ms  list+draw  ratio to 100  cpu ms  cpu ratio  draw calls  "
        "instances  "
        "triangles\n");
    const bool hasBase = drawn.count(100) > 0;
    const double base = hasBase ? drawn[100].listMs + drawn[100].drawMs : 0.0;
    const double cpuBase = hasBase ? drawn[100].drawCpuMs : 0.0;
    for (const auto& [n, d] : drawn) {
        const double both = d.listMs + d.drawMs;
        std::printf("%6d  %7.2f  %7.2f  %7.2f  %9.2f  %12.2f  %6.2f  %9.2f  %10d  %9d  %9ld\n", n, d.gameMs,
                    d.listMs, d.drawMs, both, base > 0 ? both / base : 0.0, d.drawCpuMs,
                    cpuBase > 0 ? d.drawCpuMs / cpuBase : 0.0, d.stats.drawCalls, d.stats.instances,
                    static_cast<long>(d.stats.triangles));
    }
    return 0;
}
