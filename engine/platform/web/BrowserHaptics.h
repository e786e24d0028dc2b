#pragma once
// Haptics in a browser page: the page's vibrate call (navigator.vibrate), where the browser has one
// (phones' Chrome and Firefox; not Safari, not most desktops). A vibration has a length but no
// strength, so a kind plays as a pulse of its length and a continuous haptic as one long vibration.
#include <memory>

#include "engine/platform/HapticsBackend.h"

namespace engine {

class BrowserHaptics : public HapticsBackend {
public:
    // nullptr when the browser cannot vibrate (then use NullHaptics).
    static std::unique_ptr<BrowserHaptics> Open();

    const char* name() const override { return "browser vibrate"; }
    void PlayOneShot(int kind) override;
    void StartContinuous(float intensity, float sharpness, float duration) override;
    void StopContinuous() override;
};

}  // namespace engine
