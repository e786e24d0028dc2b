/*
 * Turns the game's sound requests into mixer state and, once a frame, into samples for the back
 * end. The static calls find the service through the current engine and do nothing without one.
 * Play only claims a voice; the sound itself is made in EndFrame, where SamplesForFrame decides
 * how much to mix and MixAndSubmit sends it on in blocks. The mixer keeps pointers into the clip
 * bank, so add clips before playing: growing the bank can move them.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {
double RunTime() {
    return Engine::HasCurrent() ? Engine::Current().time().unscaledTime() : 0.0;
}
}  // namespace

Audio::Audio(std::unique_ptr<AudioBackend> backend, Pacing pacing)
    : backend_(std::move(backend)), pacing_(pacing) {
    if (!backend_) backend_ = std::make_unique<NullAudio>();
    // Play stops recording at kMaxRecorded, so with this reserve the list never reallocates during
    // a run.
    played_.reserve(kMaxRecorded);
}

Audio::~Audio() {
    // Headless runs queue their whole sound ahead of the device: let it play out (a little more than
    // its length, for a device that plays at real speed).
    if (pacing_ == Pacing::GameTime && backend_->plays()) {
        const float queuedSeconds = static_cast<float>(backend_->Queued()) / kAudioSampleRate;
        backend_->Finish(queuedSeconds * 1.5f + 2.0f);
    }
}

Audio* Audio::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetService<Audio>() : nullptr;
}

Audio::SoundId Audio::Add(SoundClip clip) {
    clips_.push_back(std::move(clip));
    // Far enough in the past that a first play passes the minInterval test even at run time 0.
    lastStart_.push_back(-1e9);
    return static_cast<SoundId>(clips_.size() - 1);
}

const SoundClip* Audio::clip(SoundId id) const {
    return id >= 0 && id < static_cast<SoundId>(clips_.size()) ? &clips_[id] : nullptr;
}

void Audio::Play(SoundId id, float gain, float pitch) {
    Audio* self = Get();
    if (!self || !self->enabled_) return;
    const SoundClip* clip = self->clip(id);
    if (!clip) return;
    const double now = RunTime();
    if (now - self->lastStart_[id] < clip->minInterval) return;
    // The null back end skips the mixer, yet the play is still recorded. A play the mixer refuses
    // leaves lastStart_ alone, so it does not delay the next try.
    if (self->backend_->plays() && !self->mixer_.Play(*clip, gain, pitch)) return;
    self->lastStart_[id] = now;
    ++self->playCount_;
    if (self->played_.size() < kMaxRecorded) self->played_.push_back(id);
}

void Audio::HoldTone(float frequency, float gain) {
    Audio* self = Get();
    if (self && self->enabled_ && self->backend_->plays()) self->mixer_.HoldTone(frequency, gain);
}

void Audio::PlayMusic(SoundId id, float gain) {
    Audio* self = Get();
    if (!self) return;
    self->mixer_.SetMusic(self->enabled_ ? self->clip(id) : nullptr, gain);
}

void Audio::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // EndFrame goes on mixing while switched off, which lets these fades run out. Switching on
    // restarts no music; that takes a new PlayMusic.
    if (!on) mixer_.StopAll();
    enabledChanged_.Invoke(on);
}

size_t Audio::SamplesForFrame(float seconds) {
    if (pacing_ == Pacing::GameTime) {
        fractionalSamples_ += static_cast<double>(seconds) * kAudioSampleRate;
        // Carrying the fraction keeps rounding from adding up: two frames of 735.5 samples yield
        // 735, then 736.
        const double whole = std::floor(fractionalSamples_);
        fractionalSamples_ -= whole;
        return static_cast<size_t>(whole);
    }
    // Real time: the frame's length, topped up to the minimum ahead and nothing past the maximum.
    const size_t queued = backend_->Queued();
    const size_t minAhead = static_cast<size_t>(kMinAheadSeconds * kAudioSampleRate);
    const size_t maxAhead = static_cast<size_t>(kMaxAheadSeconds * kAudioSampleRate);
    if (queued >= maxAhead) return 0;
    // With 0.01 s queued, a 0.016 s frame is raised to 0.04 s; with 0.14 s queued, a 0.1 s frame
    // is cut to 0.01 s.
    size_t count = static_cast<size_t>(std::max(seconds, 0.0f) * kAudioSampleRate);
    if (queued + count < minAhead) count = minAhead - queued;
    return std::min(count, maxAhead - queued);
}

void Audio::MixAndSubmit(size_t count) {
    while (count > 0) {
        const size_t n = std::min(count, kBlock);
        mixer_.Mix(mixed_.data(), n);
        for (size_t i = 0; i < n; ++i)
            converted_[i] = static_cast<int16_t>(std::lround(std::clamp(mixed_[i], -1.0f, 1.0f) * 32767.0f));
        backend_->Submit(converted_.data(), n);
        count -= n;
    }
}

void Audio::EndFrame(Scene& /*scene*/) {
    if (!backend_->plays()) return;
    const float seconds = Engine::HasCurrent() ? Engine::Current().time().unscaledDeltaTime() : 0.0f;
    MixAndSubmit(SamplesForFrame(seconds));
    mixer_.EndBlock();
    // A window plays as it goes; a headless run's sound is played out at its end.
    if (pacing_ == Pacing::RealTime) backend_->Start();
}

void Audio::SceneUnloaded() {
    mixer_.StopAll();
}

}  // namespace engine
