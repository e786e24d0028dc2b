// Running tweens cost no heap allocation per frame: only starting one allocates.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/TweenService.h"

// Counts this test program's heap allocations.
namespace {
// Goes up with each allocation and is not lowered by a delete, so the difference of two readings
// counts allocations, not live blocks.
std::atomic<long> allocations{0};
}
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for running out of memory, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may call the sized form instead, so it too must release with free what malloc
// supplied.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;
using namespace engine::tween;

TEST(TweenAllocation, AdvancingRunningTweensAllocatesNothing) {
    Engine engine;
    TweenService& service = InstallTween(engine);
    int updates = 0;
    for (int i = 0; i < 50; ++i) {
        // Seven tweens of different kinds on each of 50 objects, 350 in all. At 10 seconds they
        // outlast the 2 seconds measured below.
        Transform& t = engine.scene().CreateObject("o")->transform();
        Move(t, {1, 2, 3}, 10.0f).OnUpdate([&] { ++updates; });
        Rotate(t, glm::vec3(0, 90, 0), 10.0f).SetEase(Ease::OutBack);
        LookAt(t, {5, 0, 5}, 10.0f);
        Jump(t, {4, 0, 4}, 2.0f, 2, 10.0f);
        PunchScale(t, glm::vec3(0.2f), 10.0f).SetLoops(-1, LoopType::Yoyo);
        float v = 0;
        To(
            t, [v] { return v; }, [](float) {}, 1.0f, 10.0f);
        int n = 0;
        To(
            t, [n] { return n; }, [](int) {}, 100, 10.0f);
    }
    engine.Frame(0.02f);
    // Whatever the first steps allocate falls before the reading of the counter.
    service.AdvanceTweens(0.02f);  // every tween has taken its start values

    const long before = allocations.load();
    for (int i = 0; i < 100; ++i) service.AdvanceTweens(0.02f);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(updates, 0);
}
