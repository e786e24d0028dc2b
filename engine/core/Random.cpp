#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Random::Range(int a, int b) {
    if (a == b) return a;
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    std::uniform_int_distribution<int> dist(low, high - 1);
    return dist(generator_);
}

float Random::Range(float a, float b) {
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    if (low == high) return low;
    // Both ends included: draw in [low, nextafter(high)) so that `high` itself can come up.
    std::uniform_real_distribution<float> dist(low, std::nextafter(high, HUGE_VALF));
    return std::min(dist(generator_), high);
}

float Random::Value() {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    return dist(generator_);
}

}  // namespace engine
