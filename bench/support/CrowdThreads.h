#pragma once
// The crowd benches' --crowd_threads=N: how many threads the crowd step may use (1: the calling thread
// alone; 0 or absent: the physics world's own choice). Taken out of argv before the benchmark library
// reads it.
#include <cstdlib>
#include <cstring>

namespace bench {

inline int crowdThreads = 0;

inline void TakeCrowdThreads(int& argc, char** argv) {
    constexpr const char* kFlag = "--crowd_threads=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0)
            crowdThreads = std::atoi(argv[i] + std::strlen(kFlag));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

}  // namespace bench
