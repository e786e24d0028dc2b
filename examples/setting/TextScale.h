#pragma once
// A stored setting with a range, the way the game's switches keep theirs (game/services/SoundManager):
// the player's text size in percent, under "TextScale", kMin to kMax, kDefault when absent. Nothing is
// cached here: the stored settings are the one place the value lives.
#include <string>

namespace examples {

class TextScale {
public:
    static inline const std::string key = "TextScale";
    static constexpr int kDefault = 100;
    static constexpr int kMin = 80;
    static constexpr int kMax = 150;

    // The stored value; one outside the range is logged once, clamped and stored clamped.
    static int Get();
    // Stores `percent`, clamped to the range.
    static void Set(int percent);
};

}  // namespace examples
