#pragma once
// A sound made in memory: mono samples (-1..1) at the mixer's rate, and how it may be played: its
// loudness, how many copies may sound at once, how soon it may start again and how much it matters
// when every voice is busy.
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 44100;

struct SoundClip {
    std::vector<float> samples;
    float gain = 1.0f;         // loudness of every play, on top of the play's own
    int maxVoices = 4;         // copies sounding at once; a play beyond that is dropped
    float minInterval = 0.0f;  // seconds before the clip may start again; a play sooner is dropped
    int priority = 1;          // with every voice busy, a play takes over a voice of a lower priority

    float seconds() const { return static_cast<float>(samples.size()) / kAudioSampleRate; }
};

}  // namespace engine
