#pragma once
// Counts the program's heap allocations: a benchmark includes this header once (it replaces the global
// operator new) and reads HeapAllocations() before and after the work it measures. Allocations made
// with malloc directly (Bullet's own pools) are not counted.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> heapAllocations{0};
// Set while a benchmark times its frames. Each allocation made then passes through AllocatedWhileTimed(),
// so a debugger can stop there and show where it came from:
//   gdb -ex 'break bench::AllocatedWhileTimed' -ex 'commands' -ex 'bt 30' -ex 'continue' -ex 'end' -ex run
//       --args bench_crowd --benchmark_filter='BM_GameCrowd/5000/'
inline std::atomic<bool> timing{false};
__attribute__((noinline)) inline void AllocatedWhileTimed() {
    asm volatile("");  // kept as a call for the debugger's breakpoint
}
inline long HeapAllocations() {
    return heapAllocations.load(std::memory_order_relaxed);
}
}  // namespace bench

// Out of line, so that the compiler does not pair inlined frees with `new` expressions.
__attribute__((noinline)) void* operator new(std::size_t n) {
    bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::timing.load(std::memory_order_relaxed)) bench::AllocatedWhileTimed();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
