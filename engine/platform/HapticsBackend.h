#pragma once
// The device side of haptics: something that can play a pulse of a kind and a continuous rumble.
// Failures are reported by throwing HapticsError, as a haptics library does; the Haptics service
// passes them on to its caller.
#include <stdexcept>
#include <string>

namespace engine {

class HapticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // "sdl" or "null", for the log.
    virtual const char* name() const = 0;
    virtual void PlayOneShot(int kind) = 0;
    // intensity and sharpness 0..1, duration in seconds.
    virtual void StartContinuous(float intensity, float sharpness, float duration) = 0;
    virtual void StopContinuous() = 0;
};

}  // namespace engine
