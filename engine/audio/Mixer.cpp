#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Per-sample factor of a one-pole glide that covers most of the way in `seconds`.
float GlideFactor(float seconds) {
    return 1.0f - std::exp(-1.0f / (seconds * kAudioSampleRate));
}
const float kToneGlide = GlideFactor(Mixer::kToneGlideSeconds);
const float kToneRelease = GlideFactor(Mixer::kToneReleaseSeconds);
const float kMusicGlide = GlideFactor(Mixer::kMusicFadeSeconds);
// The limiter lets go of its gain reduction over about a tenth of a second.
const float kLimiterRelease = std::exp(-1.0f / (0.1f * kAudioSampleRate));
constexpr float kSilent = 1e-4f;
}  // namespace

int Mixer::FreeSlot() const {
    for (int i = 0; i < kSlots; ++i)
        if (!voices_[i].clip) return i;
    return -1;
}

int Mixer::activeVoices() const {
    int count = 0;
    for (const Voice& voice : voices_)
        if (voice.clip && voice.fadeStep == 0.0f) ++count;
    return count;
}

int Mixer::VoiceToTakeOver(int priority) const {
    // The oldest of the least important voices that still sound, if it matters less than the new play.
    int best = -1;
    for (int i = 0; i < kSlots; ++i) {
        const Voice& voice = voices_[i];
        if (!voice.clip || voice.fadeStep != 0.0f || voice.clip->priority >= priority) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const Voice& chosen = voices_[best];
        if (voice.clip->priority < chosen.clip->priority ||
            (voice.clip->priority == chosen.clip->priority && voice.serial < chosen.serial))
            best = i;
    }
    return best;
}

bool Mixer::Play(const SoundClip& clip, float gain, float pitch) {
    if (clip.samples.empty() || !(gain > 0.0f) || !(pitch > 0.0f)) return false;
    int sameClip = 0;
    for (const Voice& voice : voices_)
        if (voice.clip == &clip && voice.fadeStep == 0.0f) ++sameClip;
    if (sameClip >= clip.maxVoices) return false;
    if (activeVoices() >= kMaxVoices) {
        const int taken = VoiceToTakeOver(clip.priority);
        if (taken < 0) return false;
        voices_[taken].fadeStep = 1.0f / (kStealFadeSeconds * kAudioSampleRate);
    }
    const int slot = FreeSlot();
    if (slot < 0) return false;
    Voice& voice = voices_[slot];
    voice.clip = &clip;
    voice.position = 0;
    voice.step = std::clamp(pitch, 0.25f, 4.0f);
    voice.gain = gain * clip.gain;
    voice.fade = 1.0f;
    voice.fadeStep = 0.0f;
    voice.serial = ++serial_;
    return true;
}

void Mixer::HoldTone(float frequency, float gain) {
    if (!(frequency > 0.0f)) return;
    if (toneGain_ < kSilent) toneFrequency_ = frequency;  // a new tone starts at its pitch, no glide up
    toneTargetFrequency_ = frequency;
    toneTargetGain_ = std::max(gain, 0.0f);
    toneHeld_ = true;
}

void Mixer::SetMusic(const SoundClip* clip, float gain) {
    if (clip && clip->samples.empty()) clip = nullptr;
    if (clip == music_) {
        nextMusic_ = nullptr;
        musicTargetGain_ = clip ? gain : 0.0f;
        return;
    }
    if (!music_) {
        music_ = clip;
        musicPosition_ = 0;
        musicGain_ = 0.0f;
        musicTargetGain_ = gain;
        return;
    }
    // Another piece (or none): fade the current one out first.
    nextMusic_ = clip;
    musicTargetGain_ = 0.0f;
    nextMusicGain_ = gain;
}

void Mixer::StopAll() {
    for (Voice& voice : voices_)
        if (voice.clip && voice.fadeStep == 0.0f)
            voice.fadeStep = 1.0f / (kStopFadeSeconds * kAudioSampleRate);
    toneHeld_ = false;
    toneTargetGain_ = 0.0f;
    nextMusic_ = nullptr;
    musicTargetGain_ = 0.0f;
}

float Mixer::NextVoiceSample(Voice& voice) {
    const std::vector<float>& samples = voice.clip->samples;
    const size_t i = static_cast<size_t>(voice.position);
    if (i + 1 >= samples.size()) {
        voice.clip = nullptr;  // clips end at silence, so stopping here is quiet
        return 0.0f;
    }
    const float t = static_cast<float>(voice.position - static_cast<double>(i));
    const float sample = samples[i] + (samples[i + 1] - samples[i]) * t;
    voice.position += voice.step;
    float out = sample * voice.gain * voice.fade;
    if (voice.fadeStep != 0.0f) {
        voice.fade -= voice.fadeStep;
        if (voice.fade <= 0.0f) voice.clip = nullptr;
    }
    return out;
}

float Mixer::NextToneSample() {
    if (!toneHeld_) toneTargetGain_ = 0.0f;
    toneGain_ += (toneTargetGain_ - toneGain_) * (toneHeld_ ? kToneGlide : kToneRelease);
    toneFrequency_ += (toneTargetFrequency_ - toneFrequency_) * kToneGlide;
    if (toneGain_ < kSilent && toneTargetGain_ == 0.0f) {
        toneGain_ = 0.0f;
        return 0.0f;
    }
    tonePhase_ += kTwoPi * toneFrequency_ / kAudioSampleRate;
    if (tonePhase_ > kTwoPi) tonePhase_ -= kTwoPi;
    // A rounded tone: the fundamental with a little of the next two harmonics.
    const double p = tonePhase_;
    const float wave = static_cast<float>(std::sin(p) + 0.22 * std::sin(2 * p) + 0.08 * std::sin(3 * p));
    return wave * toneGain_ * 0.77f;
}

float Mixer::NextMusicSample() {
    if (!music_) return 0.0f;
    musicGain_ += (musicTargetGain_ - musicGain_) * kMusicGlide;
    if (musicTargetGain_ == 0.0f && musicGain_ < kSilent) {
        // Faded out: start the next piece, if any, from its beginning.
        music_ = nextMusic_;
        nextMusic_ = nullptr;
        musicPosition_ = 0;
        musicGain_ = 0.0f;
        musicTargetGain_ = music_ ? nextMusicGain_ : 0.0f;
        return 0.0f;
    }
    const float sample = music_->samples[musicPosition_] * music_->gain * musicGain_;
    if (++musicPosition_ >= music_->samples.size()) musicPosition_ = 0;
    return sample;
}

float Mixer::Limit(float x) {
    // Instant attack, slow release: the output stays within the ceiling without a hard clip.
    const float level = std::abs(x);
    envelope_ = std::max(level, envelope_ * kLimiterRelease);
    const float gain = envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
    return std::clamp(x * gain, -kCeiling, kCeiling);
}

void Mixer::Mix(float* out, size_t count) {
    for (size_t n = 0; n < count; ++n) {
        float sum = 0.0f;
        for (Voice& voice : voices_)
            if (voice.clip) sum += NextVoiceSample(voice);
        sum += NextToneSample();
        sum += NextMusicSample();
        sum *= kMasterGain;
        peakIn_ = std::max(peakIn_, std::abs(sum));
        const float limited = Limit(sum);
        peakOut_ = std::max(peakOut_, std::abs(limited));
        out[n] = limited;
    }
}

}  // namespace engine
