#pragma once
// Counts a test program's heap allocations while `gCounting` is set, to show that warm work allocates
// nothing. Include it in exactly one file of a test program: it replaces the global operator new.
// Under AddressSanitizer the sanitizer owns operator new, so nothing is counted there
// (kCountsAllocations is false).
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replacement new above takes its memory from malloc, so free is the matching release; GCC
// cannot see that pairing across the replaced operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
constexpr bool kCountsAllocations = true;
#else
constexpr bool kCountsAllocations = false;
#endif
