/*
 * Keeps a percentage within its range on both sides of the settings store: Set clamps before
 * writing, and Get repairs a stored value that is out of range, so reading can also write.
 */
#include "examples/setting/TextScale.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace examples {

int TextScale::Get() {
    const int stored = engine::Settings().GetInt(key, kDefault);
    const int percent = std::clamp(stored, kMin, kMax);
    // A stored 200 becomes 150 and differs, so it is logged and replaced.
    if (percent != stored) {
        engine::Log::Warning("settings", "settings: \"" + key + "\" is " + std::to_string(stored) +
                                             ", outside " + std::to_string(kMin) + " to " +
                                             std::to_string(kMax) + "; using " + std::to_string(percent));
        engine::Settings().SetInt(key, percent);  // written back, so the line shows once
    }
    return percent;
}

void TextScale::Set(int percent) {
    engine::Settings().SetInt(key, std::clamp(percent, kMin, kMax));
}

}  // namespace examples
