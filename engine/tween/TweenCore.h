#pragma once
// Internal: one running tween, as the service keeps it. The Tween.h functions build one from two
// functions: `startup` takes the start values at the first step, `apply` writes the value for an eased
// progress k (0 = start, 1 = end; the Back and Elastic eases go beyond) at the plain time fraction t of
// the loop (0..1, already reversed on the backward loops of a yoyo).
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine::tween {

class TweenCore {
public:
    std::weak_ptr<const void> owner;
    const void* ownerKey = nullptr;  // identity of the owner's lifetime, for Kill(target)
    std::weak_ptr<const void> link;
    bool hasLink = false;

    float duration = 0;  // seconds per loop
    float delay = 0;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    std::function<void()> startup;
    std::function<void(float k, float t)> apply;
    std::shared_ptr<const std::function<void()>> onUpdate;  // shared: a running callback may replace it
    std::function<void()> onComplete;

    // Progress.
    long createdFrame = 0;  // the frame it was made in; its first step is in a later frame
    double delayElapsed = 0;
    double elapsed = 0;  // seconds into the current loop
    int loopsDone = 0;
    bool started = false;
    bool finished = false;  // completed or killed; the service drops it

    bool Alive() const { return !owner.expired() && (!hasLink || !link.expired()); }
    bool Active() const { return !finished && Alive(); }

    // Writes the value at `t` (0..1) of the current loop, running backwards on the odd loops of a yoyo.
    void ApplyAt(double t);
    // Writes the final value of the last loop.
    void ApplyFinal();
    void Startup();
    // Completes now: final value, then OnUpdate and OnComplete (each at most once).
    void Finish();
    // Tween::Kill.
    void Kill(bool complete);
};

}  // namespace engine::tween
