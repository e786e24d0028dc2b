/*
 * Drives one SDL rumble device, which the object owns from Open until its destructor. One-shot and
 * continuous haptics both end in Rumble, which skips empty pulses and turns an SDL failure into a
 * HapticsError.
 */
#include "engine/platform/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Haptics.h"

namespace engine {

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
    // SDL counts subsystem starts, so this one is paired with a quit, either below when no device
    // fits or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
            return std::unique_ptr<SdlHaptics>(new SdlHaptics(device));
        // A device that cannot rumble is closed before the next is tried.
        SDL_HapticClose(device);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHaptics::~SdlHaptics() {
    // The order matters: the device must be closed while the haptic subsystem is still up.
    SDL_HapticRumbleStop(device_);
    SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

SdlHaptics::Pulse SdlHaptics::PulseOf(int kind) {
    switch (static_cast<HapticKind>(kind)) {
        case HapticKind::Selection:
            return {0.25f, 15};
        case HapticKind::Success:
            return {0.5f, 60};
        case HapticKind::Warning:
            return {0.6f, 80};
        case HapticKind::Failure:
            return {0.8f, 120};
        case HapticKind::LightImpact:
            return {0.3f, 20};
        case HapticKind::MediumImpact:
            return {0.55f, 30};
        case HapticKind::HeavyImpact:
            return {0.85f, 40};
        case HapticKind::RigidImpact:
            return {1.0f, 15};
        case HapticKind::SoftImpact:
            return {0.4f, 45};
        // An unknown kind gives an empty pulse, which Rumble ignores, so it stays silent instead
        // of failing.
        default:
            return {0.0f, 0};
    }
}

void SdlHaptics::Rumble(float strength, unsigned milliseconds) {
    if (strength <= 0 || milliseconds == 0) return;
    if (SDL_HapticRumblePlay(device_, std::clamp(strength, 0.0f, 1.0f), milliseconds) != 0)
        throw HapticsError(SDL_GetError());
}

void SdlHaptics::PlayOneShot(int kind) {
    const Pulse pulse = PulseOf(kind);
    Rumble(pulse.strength, pulse.milliseconds);
}

// Intensity 0.5 gives strength 0.4 at sharpness 0 and 0.5 at sharpness 1.
void SdlHaptics::StartContinuous(float intensity, float sharpness, float duration) {
    // A sharper haptic feels stronger on a rumble motor: lift the strength a little with it.
    const float strength =
        std::clamp(intensity, 0.0f, 1.0f) * (0.8f + 0.2f * std::clamp(sharpness, 0.0f, 1.0f));
    // Seconds become whole milliseconds: 0.25 gives 250, while 0.0004 rounds to 0 and plays
    // nothing.
    Rumble(strength, static_cast<unsigned>(std::lround(std::max(duration, 0.0f) * 1000.0f)));
}

void SdlHaptics::StopContinuous() {
    if (SDL_HapticRumbleStop(device_) != 0) throw HapticsError(SDL_GetError());
}

}  // namespace engine
