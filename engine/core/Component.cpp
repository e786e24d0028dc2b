/*
 * Passes a component's requests on to whoever keeps the state: the owner for contacts and
 * enabling, the scene for pausing, the engine's queue for delayed calls, which need a scene
 * already set.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Lifetime Component::lifetime() const {
    return owner_ ? owner_->lifetime() : Lifetime{};
}

void Component::OnCollisionEnter(const Collision& /*collision*/) {
    // Without an owner the bit stays unset, so a later call can still report to one.
    if (notOverridden_ & kCollisionStep || !owner_) return;
    notOverridden_ |= kCollisionStep;
    owner_->MarkDeaf(*this, false);
}

void Component::OnTriggerEnter(Collider& /*other*/) {
    if (notOverridden_ & kTriggerStep || !owner_) return;
    notOverridden_ |= kTriggerStep;
    owner_->MarkDeaf(*this, true);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_) return;
    if (enabled) {
        owner_->ActivateComponent(*this);
    } else if (enabledState_) {
        // OnDisable runs only to match an earlier OnEnable.
        enabledState_ = false;
        OnDisable();
    }
}

void Component::SetUpdatePaused(bool paused) {
    if (scene_) scene_->SetStepPaused(*this, kUpdateStep, paused);
}

void Component::ScheduleCall(const CallKey& key, std::function<void()> call, float delaySeconds) {
    Engine& engine = scene().engine();
    // The queue holds absolute game times: 0.5 s asked for at 12.0 is due at 12.5.
    engine.delayedCalls().Schedule(*this, key, std::move(call), engine.time().time() + delaySeconds);
}

void Component::CancelCalls(const CallKey& key) {
    // Removes every entry with this key, as scheduling a method twice queues it twice.
    scene().engine().delayedCalls().Cancel(*this, key);
}

bool Component::HasCall(const CallKey& key) const {
    return scene().engine().delayedCalls().Has(*this, key);
}

void Component::CancelInvoke() {
    scene().engine().delayedCalls().CancelAll(*this);
}

}  // namespace engine
