/*
 * Each playback call only checks the stored failure message, throwing HapticsError with it when it
 * is not empty.
 */
#include "engine/platform/NullHaptics.h"

namespace engine {

void NullHaptics::FailIfAsked() const {
    if (!failure_.empty()) throw HapticsError(failure_);
}

void NullHaptics::PlayOneShot(int /*kind*/) {
    FailIfAsked();
}

void NullHaptics::StartContinuous(float /*intensity*/, float /*sharpness*/, float /*duration*/) {
    FailIfAsked();
}

void NullHaptics::StopContinuous() {
    FailIfAsked();
}

}  // namespace engine
