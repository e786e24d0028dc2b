#pragma once
// Sounds made from scratch: tones (a pitch sweep with a soft attack and release, optionally decaying
// like a struck or plucked note) and filtered noise laid into a buffer, a little room echo, and the
// result scaled to a peak. Every layer starts and ends at silence, so a clip never clicks.
//
//     SoundClip pop = ClipBuilder(0.25f)
//                         .Add(ClipBuilder::Tone{.from = 520, .to = 260, .length = 0.2f, .decay = 18})
//                         .Add(ClipBuilder::Noise{.length = 0.08f, .gain = 0.3f, .cutoffFrom = 4000})
//                         .Build(0.7f);
#include <cstdint>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

class ClipBuilder {
public:
    enum class Wave {
        Sine,
        Soft,      // sine with a little second and third harmonic: rounder, carries on small speakers
        Triangle,  // band-limited (odd harmonics up to the ninth)
    };

    struct Tone {
        float start = 0.0f;   // seconds into the clip
        float length = 0.1f;  // seconds, release included
        float from = 440.0f;  // Hz at the start
        float to = 0.0f;      // Hz at the end (0: same as from); the sweep is even in pitch, not in Hz
        float gain = 0.5f;
        float attack = 0.004f;  // seconds
        float release = 0.03f;  // seconds
        float decay = 0.0f;     // per second: an exponential fall after the attack (0: held)
        float vibrato = 0.0f;   // depth in semitones, at 6 Hz
        Wave wave = Wave::Soft;
    };

    struct Noise {
        float start = 0.0f;
        float length = 0.1f;
        float gain = 0.3f;
        float attack = 0.002f;
        float release = 0.04f;
        float decay = 0.0f;
        float cutoffFrom = 3000.0f;  // low-pass cut-off, Hz, swept over the length
        float cutoffTo = 0.0f;       // 0: same as cutoffFrom
        float highPass = 0.0f;       // Hz; 0: none
    };

    explicit ClipBuilder(float seconds, uint32_t seed = 1);

    ClipBuilder& Add(const Tone& tone);
    ClipBuilder& Add(const Noise& noise);
    // Repeats of the sound `delay` seconds apart, each `feedback` times the one before.
    ClipBuilder& Echo(float delay, float feedback, int repeats = 3);

    // The clip scaled so its loudest sample is `peak` (a silent buffer stays silent).
    SoundClip Build(float peak = 0.7f) const;
    // A loop: what rings past the end is folded back onto the start, so the seam is smooth.
    SoundClip BuildLoop(float loopSeconds, float peak = 0.7f) const;

private:
    static float Envelope(float t, float length, float attack, float release, float decay);
    float NextRandom();

    std::vector<float> samples_;
    uint32_t random_;
};

}  // namespace engine
