#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    unscaledTime_ += unscaledSeconds;
    unscaledSeconds = std::min(unscaledSeconds, kMaxFrameTime);
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    ++frameCount_;
}

int Time::TakePhysicsSteps() {
    // A small tolerance keeps 0.02 s frames at exactly one step despite float rounding.
    constexpr double kEpsilon = 1e-6;
    int steps = 0;
    while (accumulator_ + kEpsilon >= kFixedDeltaTime && steps < kMaxStepsPerFrame) {
        accumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    // Time the cap could not cover is dropped, so one long frame does not make the next ones long.
    if (steps == kMaxStepsPerFrame && accumulator_ >= kFixedDeltaTime) accumulator_ = 0;
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
}

}  // namespace engine
