/*
 * The static calls find the current engine's service, record themselves through Note and change
 * its state. Init only queues its callback with the current frame number; PollInput later settles
 * the result and runs the callback.
 */
#include "engine/platform/SocialSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

const char* OnOff(bool value) {
    return value ? "true" : "false";
}

}  // namespace

SocialSdk* SocialSdk::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetService<SocialSdk>() : nullptr;
}

void SocialSdk::Note(std::string call) {
    // Logged first, because the next line moves the text away.
    Log::Debug("social", "social: " + call);
    calls_.push_back(std::move(call));
}

bool SocialSdk::IsInitialized() {
    SocialSdk* self = Get();
    return self && self->initialized_;
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    SocialSdk* self = Get();
    if (!self) return;
    self->Note("Init");
    self->pending_.push_back({std::move(onInitComplete), Engine::Current().time().frameCount()});
}

void SocialSdk::ActivateApp() {
    SocialSdk* self = Get();
    if (!self) return;
    self->Note("ActivateApp");
    ++self->activations_;
}

void SocialSdk::SetAdvertiserTracking(bool enabled) {
    SocialSdk* self = Get();
    if (!self) return;
    self->Note(std::string("SetAdvertiserTracking(") + OnOff(enabled) + ")");
    self->advertiserTracking_ = enabled;
}

void SocialSdk::SetAutoLogAppEvents(bool enabled) {
    SocialSdk* self = Get();
    if (!self) return;
    self->Note(std::string("SetAutoLogAppEvents(") + OnOff(enabled) + ")");
    self->autoLogAppEvents_ = enabled;
}

void SocialSdk::PollInput() {
    if (pending_.empty()) return;
    const long frame = Engine::Current().time().frameCount();
    // Completions of Init calls made in an earlier frame; a callback may call Init again, which then
    // waits for the frame after.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // An Init made in frame 10 is passed over by a poll in frame 10 and completes at the poll
        // in frame 11.
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // The due entries have already left pending_, so a callback that calls Init can grow that list
    // without disturbing this loop.
    for (Pending& p : due) {
        // Set before the callback runs, so it can read the outcome from IsInitialized. Each
        // completion decides afresh, so a failing one also clears an earlier success.
        initialized_ = !initFails_;
        Note(initialized_ ? "init complete" : "init failed");
        if (p.callback) p.callback();
    }
}

}  // namespace engine
