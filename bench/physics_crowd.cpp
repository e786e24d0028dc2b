// A crowd walking into a wall and piling there: the engine's physics (scene objects with Rigidbody,
// CapsuleCollider and a walking component, stepped by Engine::Frame) against a bare Bullet world that
// moves the same bodies the same way (teleport towards the target, one step, read the poses back).
//
//   bench_physics_crowd [--benchmark_filter=...]
//
// Both worlds use the same Bullet settings (PhysicsSettings defaults). Each benchmark first walks the
// crowd for kWarmSteps steps so that it has arrived and piled up, then times single steps. After the
// table it prints, per crowd size, engine ms / bare ms and the heap allocations per engine step.
#include <benchmark/benchmark.h>

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

// ---- heap allocation counter (this program only) ----
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

constexpr int kWarmSteps = 400;  // 8 s: the whole crowd has reached the wall
constexpr float kStep = 0.02f;
constexpr float kSpeed = 4.0f;  // m/s, a person's walk
constexpr float kRadius = 0.25f;
constexpr float kHeight = 1.0f;
const glm::vec3 kTarget(0.0f, 0.5f, 0.0f);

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
        SceneObject* ground = s.CreateObject("ground");
        ground->transform().SetPosition({0, -0.5f, -20});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        SceneObject* wall = s.CreateObject("wall");
        wall->transform().SetPosition({0, 1, 1});
        wall->AddComponent<BoxCollider>()->SetSize({8, 2, 1});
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

// ---- bare Bullet ----

struct BareCrowd {
    explicit BareCrowd(int n) {
        const PhysicsSettings settings;
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1 << 16;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1 << 16;
        config = std::make_unique<btDefaultCollisionConfiguration>(info);
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        if (settings.broadphase == Broadphase::Dbvt) {
            broadphase = std::make_unique<btDbvtBroadphase>();
        } else {
            const btVector3 half(settings.worldHalfSize, settings.worldHalfSize, settings.worldHalfSize);
            broadphase = std::make_unique<bt32BitAxisSweep3>(-half, half, settings.maxObjects);
        }
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                          config.get());
        world->setGravity(btVector3(0, settings.gravity.y, 0));
        world->setForceUpdateAllAabbs(false);
        btContactSolverInfo& si = world->getSolverInfo();
        si.m_numIterations = settings.solverIterations;
        si.m_splitImpulse = true;
        si.m_erp2 = settings.penetrationRecovery;
        si.m_splitImpulsePenetrationThreshold = 0.0f;

        AddStatic(btVector3(100, 0.5f, 100), btVector3(0, -0.5f, -20));
        AddStatic(btVector3(4, 1, 0.5f), btVector3(0, 1, 1));
        capsule = std::make_unique<btCapsuleShape>(kRadius, kHeight - 2 * kRadius);
        btVector3 inertia;
        capsule->calculateLocalInertia(1.0f, inertia);
        for (const glm::vec3& p : StartPositions(n)) {
            btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, capsule.get(), inertia);
            ci.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(ci);
            body->setAngularFactor(btVector3(0, 0, 0));
            world->addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
        poses.resize(bodies.size());
    }
    ~BareCrowd() {
        for (auto& b : bodies) world->removeRigidBody(b.get());
        for (auto& o : statics) world->removeCollisionObject(o.get());
    }
    void AddStatic(const btVector3& half, const btVector3& at) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->getWorldTransform().setOrigin(at);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world->addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(o));
    }
    void Step() {
        for (auto& b : bodies) {
            const btVector3& o = b->getWorldTransform().getOrigin();
            const glm::vec3 p(o.x(), kTarget.y, o.z());
            const glm::vec3 d = WalkDirection(p);
            btTransform t(btQuaternion(btVector3(0, 1, 0), std::atan2(d.x, d.z)),
                          btVector3(p.x + d.x * kSpeed * kStep, p.y, p.z + d.z * kSpeed * kStep));
            b->setWorldTransform(t);
            b->setInterpolationWorldTransform(t);
            b->activate();
        }
        world->stepSimulation(kStep, 0);
        for (size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->getWorldTransform();
    }

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btCapsuleShape> capsule;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btTransform> poses;
};

template <class Crowd>
void RunCrowd(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmSteps; ++i) crowd.Step();
    const long before = allocations.load();
    long steps = 0;
    for (auto _ : state) {
        crowd.Step();
        ++steps;
    }
    state.counters["allocs/step"] = static_cast<double>(allocations.load() - before) / std::max(1L, steps);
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
