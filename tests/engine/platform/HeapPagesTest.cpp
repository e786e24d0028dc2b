#include "engine/platform/HeapPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The flags the kernel shows for the mapping that holds `address` ("hg": huge pages asked for).
std::string FlagsOfMappingAt(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream header(line);
        if (header >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= at && at < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.substr(8) + " ";
        }
    }
    return {};
}

bool AskedForHugePages(const void* address) {
    return FlagsOfMappingAt(address).find(" hg ") != std::string::npos;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

}  // namespace

// Each test runs in a process of its own, so the heap is set up here for the first time.
TEST(HeapPages, TheReservedRoomAndLaterGrowthAskForHugePages) {
    constexpr std::size_t kReserve = std::size_t{8} << 20;
    if (UseHugePagesForHeap(kReserve) == 0)
        GTEST_SKIP() << "no transparent huge pages on this system or build";

    // An array of a few megabytes lies on the heap now, in the marked room.
    std::unique_ptr<char, FreeDeleter> array(static_cast<char*>(std::malloc(std::size_t{4} << 20)));
    const char* last = array.get() + (std::size_t{4} << 20) - 1;
    EXPECT_TRUE(AskedForHugePages(last)) << FlagsOfMappingAt(last);

    // Past the reserve the heap grows into new room, which a frame's follow-up marks too.
    std::vector<std::unique_ptr<char, FreeDeleter>> more;
    for (int i = 0; i < 80; ++i) more.emplace_back(static_cast<char*>(std::malloc(std::size_t{1} << 20)));
    FollowHeapGrowth();
    EXPECT_TRUE(AskedForHugePages(more.back().get())) << FlagsOfMappingAt(more.back().get());

    // A second start-up call changes nothing and marks nothing new.
    EXPECT_EQ(UseHugePagesForHeap(kReserve), 0u);
}
