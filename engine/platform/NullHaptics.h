#pragma once
// The haptics back end for machines without a rumble device, and for tests: it plays nothing.
// SetFailure makes every following call fail with that message, to exercise the caller's error path.
#include <string>

#include "engine/platform/HapticsBackend.h"

namespace engine {

class NullHaptics : public HapticsBackend {
public:
    const char* name() const override { return "null"; }
    void PlayOneShot(int kind) override;
    void StartContinuous(float intensity, float sharpness, float duration) override;
    void StopContinuous() override;

    // An empty message clears the failure.
    void SetFailure(std::string message) { failure_ = std::move(message); }

private:
    void FailIfAsked() const;
    std::string failure_;
};

}  // namespace engine
