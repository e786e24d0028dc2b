#pragma once
// The one seedable random source of the engine.
//   Range(int a, int b):     uniform over the integers from the smaller bound inclusive to the larger
//                            bound exclusive; a == b gives a.
//   Range(float a, float b): uniform between the bounds, both ends included.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : generator_(seed) {}
    void Seed(uint64_t seed) { generator_.seed(seed); }

    int Range(int a, int b);
    float Range(float a, float b);
    // Uniform in [0, 1).
    float Value();

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
