#pragma once
// Haptics through SDL's haptic subsystem: the first haptic device that supports simple rumble.
// One-shot kinds map to a short rumble of a strength and length; a continuous haptic is one long
// rumble that StopContinuous ends early.
#include <memory>

#include "engine/platform/HapticsBackend.h"

struct _SDL_Haptic;

namespace engine {

class SdlHaptics : public HapticsBackend {
public:
    // nullptr when SDL has no haptic device with rumble (then use NullHaptics).
    static std::unique_ptr<SdlHaptics> Open();
    ~SdlHaptics() override;

    const char* name() const override { return "sdl"; }
    void PlayOneShot(int kind) override;
    void StartContinuous(float intensity, float sharpness, float duration) override;
    void StopContinuous() override;

    // Rumble strength (0..1) and length (milliseconds) of a one-shot kind.
    struct Pulse {
        float strength;
        unsigned milliseconds;
    };
    static Pulse PulseOf(int kind);

private:
    explicit SdlHaptics(_SDL_Haptic* device) : device_(device) {}
    void Rumble(float strength, unsigned milliseconds);
    _SDL_Haptic* device_;
};

}  // namespace engine
