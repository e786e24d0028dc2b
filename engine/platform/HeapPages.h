#pragma once
// The process's heap on 2 MB pages. A big crowd reads its people's objects and components all over a
// heap of a hundred megabytes or more; with 4 KB pages most of those reads also miss the processor's
// address cache, and on a virtual machine each such miss costs a walk of two page tables. Linux backs
// memory with transparent huge pages where the program asks for them (its usual "madvise" setting), so
// this asks for them on the heap: it reserves heap room ahead, marks it, and marks whatever the heap
// grows by later.
//
// glibc on Linux only: elsewhere (the browser build, other C libraries) and under AddressSanitizer (whose
// allocator does not use the heap) these calls do nothing. Main thread only.
#include <cstddef>

namespace engine {

// Once per process, before the scene is built (later calls only follow the heap's growth): keeps
// allocations below 32 MB on the heap, grows the heap by `reserveBytes` of room that is not touched
// until used, and asks for huge pages on it. Returns the bytes marked now (0: not supported here, or
// the kernel's setting is "never").
std::size_t UseHugePagesForHeap(std::size_t reserveBytes = std::size_t{512} << 20);

// Marks what the heap grew by since the last call. One libc call when it did not move: call it every
// frame.
void FollowHeapGrowth();

// The process's memory on huge pages now, in bytes, from /proc/self/smaps (0 where unknown).
std::size_t MemoryOnHugePages();

}  // namespace engine
