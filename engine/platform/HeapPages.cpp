#include "engine/platform/HeapPages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define CROWDBURST_HEAP_PAGES 1
#endif

namespace engine {

#ifdef CROWDBURST_HEAP_PAGES
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// Allocations below this stay on the heap (glibc's highest setting) rather than getting a mapping of
// their own: the crowd's larger arrays then lie on huge pages too.
constexpr int kOwnMappingFrom = 32 << 20;
// Room the heap takes each time it grows past the reserve: rare growth, and room to mark before use.
constexpr int kGrowth = 64 << 20;

// What has been marked: the heap's top is followed from here. Process-wide, like the heap itself.
struct Marked {
    bool asked = false;  // UseHugePagesForHeap has run
    bool on = false;     // and the kernel offers huge pages
    std::uintptr_t end = 0;
};
Marked& marked() {
    static Marked state;
    return state;
}

std::uintptr_t HeapTop() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

bool KernelOffersHugePages() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(setting, text);
    return setting && text.find("[never]") == std::string::npos;
}

// Marks the whole 2 MB pages of [from, to) and returns the bytes marked.
std::size_t Mark(std::uintptr_t from, std::uintptr_t to) {
    from = (from + kHugePage - 1) & ~(kHugePage - 1);
    to &= ~(kHugePage - 1);
    if (to <= from) return 0;
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0) return 0;
    return to - from;
}

}  // namespace

std::size_t UseHugePagesForHeap(std::size_t reserveBytes) {
    Marked& state = marked();
    if (state.asked) {
        FollowHeapGrowth();
        return 0;
    }
    state.asked = true;
    if (!KernelOffersHugePages()) return 0;
    state.on = true;
    // Keep the reserve when memory is freed, and keep larger arrays on the heap.
    const int reserve = static_cast<int>(std::min<std::size_t>(reserveBytes, std::size_t{1} << 30));
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, reserve + kGrowth);
    // One allocation larger than the heap's free top makes glibc grow the heap by it plus the top pad in
    // one step; given back at once, the room stays as the heap's free top, untouched.
    const std::uintptr_t before = HeapTop();
    mallopt(M_TOP_PAD, reserve);
    void* volatile probe = std::malloc(std::size_t{1} << 20);
    std::free(probe);
    mallopt(M_TOP_PAD, kGrowth);
    const std::uintptr_t after = HeapTop();
    const std::size_t advised = Mark(before, after);
    state.end = after & ~(kHugePage - 1);
    return advised;
}

void FollowHeapGrowth() {
    Marked& state = marked();
    if (!state.on) return;
    const std::uintptr_t top = HeapTop();
    // A heap trimmed below the marked end grows back as new, unmarked room.
    if (top < state.end) state.end = top & ~(kHugePage - 1);
    if (top < state.end + kHugePage) return;
    Mark(state.end, top);
    state.end = top & ~(kHugePage - 1);
}

#else

std::size_t UseHugePagesForHeap(std::size_t) {
    return 0;
}
void FollowHeapGrowth() {}

#endif

std::size_t MemoryOnHugePages() {
    std::ifstream smaps("/proc/self/smaps");
    std::size_t kilobytes = 0;
    const std::string field = "AnonHugePages:";
    for (std::string line; std::getline(smaps, line);)
        if (line.compare(0, field.size(), field) == 0)
            kilobytes += std::strtoull(line.c_str() + field.size(), nullptr, 10);
    return kilobytes << 10;
}

}  // namespace engine
