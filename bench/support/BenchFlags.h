#pragma once
// The crowd benches' own flags, taken out of argv before the benchmark library reads it:
//   --crowd_threads=N  how many threads the crowd step may use (1: the calling thread alone; 0 or
//                      absent: the physics world's own choice);
//   --huge_pages=0     time the heap on 4 KB pages (default 1: on huge pages, as the game runs; see
//                      engine/platform/HeapPages.h). Set for the whole process before anything is timed,
//                      so the game and bare Bullet run on the same kind of memory.
#include <cstdlib>
#include <cstring>

#include "engine/platform/HeapPages.h"

namespace bench {

inline int crowdThreads = 0;
inline bool hugePages = true;

inline void TakeBenchFlags(int& argc, char** argv) {
    auto value = [](const char* arg, const char* flag) {
        return std::strncmp(arg, flag, std::strlen(flag)) == 0 ? arg + std::strlen(flag) : nullptr;
    };
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (const char* threads = value(argv[i], "--crowd_threads="))
            crowdThreads = std::atoi(threads);
        else if (const char* pages = value(argv[i], "--huge_pages="))
            hugePages = std::atoi(pages) != 0;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (hugePages) engine::UseHugePagesForHeap();
}

}  // namespace bench
