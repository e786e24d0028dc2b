/*
 * Passes haptic requests from static calls to the back end of the current engine's service.
 * PlayOneShot, StartContinuous and StopContinuous follow one path: find the service, fill in a
 * Call, record it, then drive the device.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/platform/NullHaptics.h"

namespace engine {

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend) : backend_(std::move(backend)) {
    // Keeps backend_ non-null, which the play and stop calls rely on when they dereference it
    // unchecked.
    if (!backend_) backend_ = std::make_unique<NullHaptics>();
}

Haptics* Haptics::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetService<Haptics>() : nullptr;
}

void Haptics::Record(const Call& call) {
    ++count_;
    // After 5000 calls the list holds the first 4096 while count_ says 5000.
    if (calls_.size() < kMaxRecorded) calls_.push_back(call);
}

void Haptics::PlayOneShot(int kind, bool flag1, bool flag2, Component* owner, int controller) {
    Haptics* self = Get();
    if (!self) return;
    Call call;
    call.type = Call::Type::OneShot;
    call.kind = kind;
    call.flags[0] = flag1;
    call.flags[1] = flag2;
    call.owner = owner;
    call.controller = controller;
    // Recorded first, so a request is kept even when the back end throws.
    self->Record(call);
    self->backend_->PlayOneShot(kind);
}

void Haptics::StartContinuous(float intensity, float sharpness, float duration, int fallbackKind,
                              Component* owner, bool flag1, int controller, bool flag2, bool flag3) {
    Haptics* self = Get();
    if (!self) return;
    Call call;
    call.type = Call::Type::ContinuousStart;
    // The fallback kind goes into the record alone; the back end receives just intensity,
    // sharpness and duration.
    call.kind = fallbackKind;
    call.intensity = intensity;
    call.sharpness = sharpness;
    call.duration = duration;
    call.flags[0] = flag1;
    call.flags[1] = flag2;
    call.flags[2] = flag3;
    call.controller = controller;
    call.owner = owner;
    self->Record(call);
    self->backend_->StartContinuous(intensity, sharpness, duration);
}

void Haptics::StopContinuous(bool flag) {
    Haptics* self = Get();
    if (!self) return;
    Call call;
    call.type = Call::Type::ContinuousStop;
    call.flags[0] = flag;
    self->Record(call);
    self->backend_->StopContinuous();
}

const std::vector<Haptics::Call>& Haptics::calls() {
    // Static, so the returned reference stays valid when there is no service.
    static const std::vector<Call> none;
    Haptics* self = Get();
    return self ? self->calls_ : none;
}

uint64_t Haptics::callCount() {
    Haptics* self = Get();
    return self ? self->count_ : 0;
}

}  // namespace engine
