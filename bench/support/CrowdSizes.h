#pragma once
// The crowd sizes every crowd benchmark runs at, so their summaries can be set side by side.
#include <benchmark/benchmark.h>

namespace bench {
inline void CrowdSizes(benchmark::internal::Benchmark* b) {
    for (int people : {100, 1000, 2000, 5000}) b->Arg(people);
    b->Unit(benchmark::kMillisecond)->Iterations(100);
}
}  // namespace bench
