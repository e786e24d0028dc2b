#pragma once
// The base of the game's own linear tween drivers. A driver is a component on the animated object
// that moves one property from its value at the start to a target at constant speed, one step per
// frame (while its object is active), then sets the exact target and runs its completion callback.
// One driver of each kind per object, added on first use and reused: starting a tween of a kind
// overwrites what that driver was doing.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class PimTweenDriverBase : public engine::Component {
public:
    using CompleteAction = std::function<void()>;

    // Stores the completion callback, replacing any earlier one.
    PimTweenDriverBase& OnComplete(CompleteAction completeAction) {
        _onComplete = std::move(completeAction);
        return *this;
    }
    PimTweenDriverBase& ClearCompleteAction() {
        _onComplete = nullptr;
        return *this;
    }

    // Seconds left of the running tween; 0 or less: idle.
    float remainingDuration() const { return tweenDuration; }
    bool isRunning() const { return tweenDuration > 0.0f; }

protected:
    float tweenDuration = 0.0f;  // seconds left; <= 0 means idle

    void InvokeCompleteAction() {
        if (_onComplete) _onComplete();
    }
    // Speed that covers `delta` in `duration` seconds; 0 for a duration of 0 or less (such a tween
    // is idle at once and never steps).
    template <class V>
    static V SpeedFor(const V& delta, float duration) {
        return duration > 0.0f ? delta / duration : V(0.0f);
    }
    // The frame time of the current step.
    static float FrameTime();

private:
    CompleteAction _onComplete;
};

}  // namespace game
