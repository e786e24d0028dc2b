#include "engine/platform/web/BrowserHaptics.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/SdlHaptics.h"

namespace {

// clang-format off
EM_JS(int, crowdburst_can_vibrate, (), {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});
// The browser may refuse (no tap on the page yet, or vibration turned off); that is not an error.
EM_JS(void, crowdburst_vibrate, (int milliseconds), {
    try { navigator.vibrate(milliseconds); } catch (e) {}
});
// clang-format on

}  // namespace

namespace engine {

std::unique_ptr<BrowserHaptics> BrowserHaptics::Open() {
    if (!crowdburst_can_vibrate()) return nullptr;
    return std::make_unique<BrowserHaptics>();
}

void BrowserHaptics::PlayOneShot(int kind) {
    // The same lengths as a rumble motor's pulses of each kind.
    const SdlHaptics::Pulse pulse = SdlHaptics::PulseOf(kind);
    if (pulse.strength <= 0 || pulse.milliseconds == 0) return;
    crowdburst_vibrate(static_cast<int>(pulse.milliseconds));
}

void BrowserHaptics::StartContinuous(float intensity, float, float duration) {
    if (intensity <= 0) return;
    const long milliseconds = std::lround(std::clamp(duration, 0.0f, 10.0f) * 1000.0f);
    if (milliseconds > 0) crowdburst_vibrate(static_cast<int>(milliseconds));
}

void BrowserHaptics::StopContinuous() {
    crowdburst_vibrate(0);
}

}  // namespace engine
