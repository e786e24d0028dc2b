#pragma once
// Adding to the game's counters (money, the level counter, a target's number) stops at the ends of
// int instead of wrapping round: a balance at its maximum stays there, it does not turn negative.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
