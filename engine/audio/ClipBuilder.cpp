/*
 * Synthesizes clips by summing layers into one float buffer. Each Add computes a wave or filtered
 * noise sample by sample, shapes it with Envelope and adds it to what is there; whatever runs past
 * the buffer's end is dropped. Echo repeats only the layers added before it, so its place in the
 * chain matters. Build and BuildLoop work on a copy and set the final level, so layer gains count
 * only relative to each other.
 */
#include "engine/audio/ClipBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kPi = 3.14159265f;

size_t SampleAt(float seconds) {
    return static_cast<size_t>(std::max(0.0f, seconds) * kAudioSampleRate);
}

float WaveAt(ClipBuilder::Wave wave, double phase) {
    switch (wave) {
        case ClipBuilder::Wave::Sine:
            return static_cast<float>(std::sin(phase));
        case ClipBuilder::Wave::Soft:
            return static_cast<float>(
                (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase)) / 1.2);
        // Odd harmonics with alternating signs and 1/n² weights; 8/π² scales the full series to a
        // peak of 1, and these five terms reach about 0.96.
        case ClipBuilder::Wave::Triangle: {
            double sum = 0;
            for (int k = 0; k < 5; ++k) {
                const int n = 2 * k + 1;
                sum += ((k % 2) ? -1.0 : 1.0) * std::sin(n * phase) / (n * n);
            }
            return static_cast<float>(sum * 8.0 / (kPi * kPi));
        }
    }
    return 0.0f;
}

void ScaleToPeak(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // A silent buffer would otherwise divide by zero.
    if (loudest > 0)
        for (float& s : samples) s *= peak / loudest;
}

// One-pole low-pass coefficient for a cut-off in Hz.
float LowPassFactor(float cutoff) {
    // The 10 Hz floor keeps the factor above zero, so the filter always follows its input a
    // little.
    return 1.0f - std::exp(-2.0f * kPi * std::max(cutoff, 10.0f) / kAudioSampleRate);
}
}  // namespace

// The extra sample keeps the buffer from being empty even for zero seconds. Seed 0 is replaced
// because xorshift never leaves zero.
ClipBuilder::ClipBuilder(float seconds, uint32_t seed)
    : samples_(SampleAt(seconds) + 1, 0.0f), random_(seed ? seed : 1) {}

float ClipBuilder::Envelope(float t, float length, float attack, float release, float decay) {
    if (t < 0 || t >= length) return 0.0f;
    // Raised-cosine edges: the level and its slope start and end at zero.
    float edge = 1.0f;
    if (attack > 0 && t < attack) edge = 0.5f - 0.5f * std::cos(kPi * t / attack);
    const float untilEnd = length - t;
    if (release > 0 && untilEnd < release) edge *= 0.5f - 0.5f * std::cos(kPi * untilEnd / release);
    // The fall is timed from the end of the attack: with decay 18, the level 0.1 s later is
    // exp(-1.8), about 0.17.
    const float fall = decay > 0 && t > attack ? std::exp(-decay * (t - attack)) : 1.0f;
    return edge * fall;
}

float ClipBuilder::NextRandom() {
    // xorshift32: the same noise on every run, so clips are identical from run to run.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The state is never zero and spans 32 bits, so dividing by 2^31 and subtracting 1 maps it to
    // about -1 to 1.
    return static_cast<float>(random_) / 2147483648.0f - 1.0f;
}

ClipBuilder& ClipBuilder::Add(const Tone& tone) {
    const size_t first = SampleAt(tone.start);
    const size_t count = SampleAt(tone.length);
    const float to = tone.to > 0 ? tone.to : tone.from;
    // Needs `from` above zero. A sweep from 520 to 260 Hz is -1 octave, so halfway along it stands
    // at -6 semitones, about 368 Hz.
    const float octaves = std::log2(to / tone.from);
    double phase = 0;
    for (size_t n = 0; n < count && first + n < samples_.size(); ++n) {
        const float t = static_cast<float>(n) / kAudioSampleRate;
        const float along = t / tone.length;
        float semitones = octaves * 12.0f * along;
        if (tone.vibrato > 0) semitones += tone.vibrato * std::sin(2.0f * kPi * 6.0f * t);
        const double frequency = tone.from * std::exp2(semitones / 12.0);
        // Phase is summed step by step because the frequency changes with each sample; multiplying
        // the current frequency by t would bend the sweep.
        phase += kTwoPi * frequency / kAudioSampleRate;
        samples_[first + n] += tone.gain * Envelope(t, tone.length, tone.attack, tone.release, tone.decay) *
                               WaveAt(tone.wave, phase);
    }
    return *this;
}

ClipBuilder& ClipBuilder::Add(const Noise& noise) {
    const size_t first = SampleAt(noise.start);
    const size_t count = SampleAt(noise.length);
    const float cutoffTo = noise.cutoffTo > 0 ? noise.cutoffTo : noise.cutoffFrom;
    const float highPass = noise.highPass > 0 ? LowPassFactor(noise.highPass) : 0.0f;
    float low = 0.0f, low2 = 0.0f, bass = 0.0f;
    for (size_t n = 0; n < count && first + n < samples_.size(); ++n) {
        const float t = static_cast<float>(n) / kAudioSampleRate;
        const float along = t / noise.length;
        // Even in pitch, like a tone's sweep: from 4000 to 1000 Hz the cut-off is 2000 Hz halfway.
        const float cutoff = noise.cutoffFrom * std::pow(cutoffTo / noise.cutoffFrom, along);
        const float k = LowPassFactor(cutoff);
        // Two poles: a gentler hiss than one.
        low += (NextRandom() - low) * k;
        low2 += (low - low2) * k;
        float sample = low2;
        if (highPass > 0) {
            // `bass` tracks what lies below the high-pass cut-off; subtracting it leaves the rest.
            bass += (sample - bass) * highPass;
            sample -= bass;
        }
        samples_[first + n] +=
            noise.gain * 3.0f * Envelope(t, noise.length, noise.attack, noise.release, noise.decay) * sample;
    }
    return *this;
}

ClipBuilder& ClipBuilder::Echo(float delay, float feedback, int repeats) {
    const size_t offset = SampleAt(delay);
    if (offset == 0) return *this;
    // Repeats are taken from this copy, so they do not feed into each other: feedback 0.5 gives
    // 0.5, 0.25 and 0.125.
    const std::vector<float> dry = samples_;
    float gain = 1.0f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        for (size_t n = 0; n + offset * r < samples_.size(); ++n) samples_[n + offset * r] += dry[n] * gain;
    }
    return *this;
}

SoundClip ClipBuilder::Build(float peak) const {
    SoundClip clip;
    clip.samples = samples_;
    ScaleToPeak(clip.samples, peak);
    // Whatever the layers left, the clip ends at silence: a 3 ms fade on the last samples.
    const size_t fade = std::min(clip.samples.size(), SampleAt(0.003f));
    // Counts back from the end: i = 0 is the last sample and becomes exactly zero.
    for (size_t i = 0; i < fade; ++i)
        clip.samples[clip.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return clip;
}

SoundClip ClipBuilder::BuildLoop(float loopSeconds, float peak) const {
    // At least one sample, so the modulo below never divides by zero.
    const size_t length = std::min(samples_.size(), std::max<size_t>(1, SampleAt(loopSeconds)));
    std::vector<float> loop(samples_.begin(), samples_.begin() + static_cast<long>(length));
    // With a 1 s loop cut from a 1.5 s buffer, the sound at 1.2 s is added at 0.2 s. The tail
    // needs a buffer longer than the loop.
    for (size_t i = length; i < samples_.size(); ++i) loop[i % length] += samples_[i];
    SoundClip clip;
    clip.samples = std::move(loop);
    // Scaled after folding, since the overlap can raise the peak. No end fade here: it would leave
    // a dip at each seam.
    ScaleToPeak(clip.samples, peak);
    return clip;
}

}  // namespace engine
