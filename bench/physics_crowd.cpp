// A crowd walking into a wall and piling there: the engine's physics (scene objects with Rigidbody,
// CapsuleCollider and a walking component, stepped by Engine::Frame) against a bare Bullet world that
// moves the same bodies the same way (teleport towards the target, one step, read the poses back).
//
//   bench_physics_crowd [--benchmark_filter=...]
//
// Both worlds use the same Bullet settings (PhysicsSettings defaults); the bare one is
// bench/support/BareBulletCrowd.h, shared with the game's crowd benchmark. Each benchmark first walks the
// crowd for kWarmSteps steps so that it has arrived and piled up, then times single steps. After the
// table it prints, per crowd size, engine ms / bare ms and the heap allocations per engine step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/BareBulletCrowd.h"
#include "bench/support/HeapCounter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr int kWarmSteps = 400;  // 8 s: the whole crowd has reached the wall
constexpr float kStep = 0.02f;
constexpr float kSpeed = 4.0f;  // m/s, a person's walk
constexpr float kRadius = 0.25f;
constexpr float kHeight = 1.0f;
const glm::vec3 kTarget(0.0f, 0.5f, 0.0f);
constexpr float kWallZ = 0.75f;  // a wall 0.5 m thick across the way: its front face 0.5 m before the target

// Start positions: a square grid behind the wall, 0.6 m apart.
std::vector<glm::vec3> StartPositions(int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    std::vector<glm::vec3> out;
    for (int i = 0; i < n; ++i) {
        const float x = (i % side - side * 0.5f) * 0.6f;
        const float z = -3.0f - (i / side) * 0.6f;
        out.emplace_back(x, 0.5f, z);
    }
    return out;
}

glm::vec3 WalkDirection(const glm::vec3& from) {
    glm::vec3 d = kTarget - from;
    d.y = 0.0f;
    const float len = glm::length(d);
    return len > 1e-4f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

// ---- through the engine ----

class Walker : public Component {
public:
    void FixedUpdate() override {
        Transform& t = transform();
        glm::vec3 p = t.position();
        p.y = kTarget.y;  // people keep their height, as the game pins it
        t.SetPosition(p + WalkDirection(p) * kSpeed * kStep);
        t.LookAt(glm::vec3(kTarget.x, p.y, kTarget.z));
    }
};

struct EngineCrowd {
    explicit EngineCrowd(int n) {
        InstallPhysics(engine);
        Scene& s = engine.scene();
        // The same ground and wall as the bare world.
        SceneObject* ground = s.CreateObject("ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        SceneObject* wall = s.CreateObject("wall");
        wall->transform().SetPosition({0, 1, kWallZ});
        wall->AddComponent<BoxCollider>()->SetSize({100, 2, 0.5f});
        SceneObject* people = s.CreateObject("people");
        for (const glm::vec3& p : StartPositions(n)) {
            SceneObject* o = s.CreateObject("person", &people->transform());
            o->transform().SetPosition(p);
            o->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
            auto* c = o->AddComponent<CapsuleCollider>();
            c->SetRadius(kRadius);
            c->SetHeight(kHeight);
            o->AddComponent<Walker>();
        }
    }
    void Step() { engine.Frame(kStep); }
    Engine engine;
};

// ---- bare Bullet (bench/support/BareBulletCrowd.h) ----

struct BareCrowd {
    explicit BareCrowd(int n) : crowd(StartPositions(n), kTarget, kSpeed, kWallZ, {kRadius, kHeight}) {}
    void Step() { crowd.Step(kStep); }
    bench::BareBulletCrowd crowd;
};

template <class Crowd>
void RunCrowd(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmSteps; ++i) crowd.Step();
    const long before = bench::HeapAllocations();
    long steps = 0;
    for (auto _ : state) {
        crowd.Step();
        ++steps;
    }
    state.counters["allocs/step"] =
        static_cast<double>(bench::HeapAllocations() - before) / std::max(1L, steps);
}

void BM_Bare(benchmark::State& state) {
    RunCrowd<BareCrowd>(state);
}
void BM_Engine(benchmark::State& state) {
    RunCrowd<EngineCrowd>(state);
}

BENCHMARK(BM_Bare)->Arg(100)->Arg(1000)->Arg(2000)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine)->Arg(100)->Arg(1000)->Arg(2000)->Iterations(100)->Unit(benchmark::kMillisecond);

// Prints the table as usual and keeps the times for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            const auto slash = name.find('/');
            const std::string kind = name.substr(0, slash);
            const int n = std::atoi(name.substr(slash + 1).c_str());
            ms[kind][n] = r.GetAdjustedRealTime();
            auto a = r.counters.find("allocs/step");
            if (a != r.counters.end()) allocs[kind][n] = a->second;
        }
    }
    std::map<std::string, std::map<int, double>> ms;
    std::map<std::string, std::map<int, double>> allocs;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [n, engineMs] : reporter.ms["BM_Engine"]) {
        const auto bare = reporter.ms["BM_Bare"].find(n);
        if (bare == reporter.ms["BM_Bare"].end()) continue;
        std::printf(
            "crowd %5d: engine %.3f ms/step, bare Bullet %.3f ms/step, ratio %.3f, engine allocs/step %.1f\n",
            n, engineMs, bare->second, engineMs / bare->second, reporter.allocs["BM_Engine"][n]);
    }
    benchmark::Shutdown();
    return 0;
}
