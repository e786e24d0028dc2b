#pragma once
// The mixer: a fixed set of voices playing clips, one held tone whose pitch glides to where it is
// asked, and one looping music clip, summed and passed through a peak limiter so the output never
// exceeds kCeiling. Nothing here allocates: voices, tone and music live in fixed slots.
//
// Every start and stop is ramped (a few milliseconds at least), so nothing clicks: a voice taken
// over by a more important play fades out in kStealFadeSeconds while the new one starts in a spare
// slot.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/SoundClip.h"

namespace engine {

class Mixer {
public:
    static constexpr int kMaxVoices = 16;          // voices heard at once
    static constexpr int kSlots = kMaxVoices + 8;  // room for voices fading out
    static constexpr float kCeiling = 0.89f;       // -1 dBFS
    static constexpr float kMasterGain = 0.8f;
    static constexpr float kStealFadeSeconds = 0.006f;
    // The held tone's pitch and loudness follow in about kToneGlideSeconds; let go, it dies away in
    // about kToneReleaseSeconds.
    static constexpr float kToneGlideSeconds = 0.04f;
    static constexpr float kToneReleaseSeconds = 0.015f;
    static constexpr float kMusicFadeSeconds = 0.15f;
    static constexpr float kStopFadeSeconds = 0.05f;

    // Starts `clip` (which must outlive its voice) at `gain` and `pitch` (1: as made). False when
    // it was dropped: the clip's own voice cap is reached, or every voice is busy with plays that
    // matter as much.
    bool Play(const SoundClip& clip, float gain = 1.0f, float pitch = 1.0f);
    // Keeps the tone sounding at `frequency` Hz and `gain` until the next EndBlock; a block without a
    // hold fades it out.
    void HoldTone(float frequency, float gain);
    // Loops `clip` at `gain`, fading in; nullptr fades the music out.
    void SetMusic(const SoundClip* clip, float gain);
    // Fades out every voice, the tone and the music.
    void StopAll();

    // Writes the next `count` samples to `out`.
    void Mix(float* out, size_t count);
    // The end of a frame's mixing: the tone needs a new hold to go on.
    void EndBlock() { toneHeld_ = false; }

    int activeVoices() const;
    // Loudest sample before the limiter and after it since the last ResetPeaks.
    float peakBeforeLimiter() const { return peakIn_; }
    float peakOut() const { return peakOut_; }
    void ResetPeaks() { peakIn_ = peakOut_ = 0.0f; }

private:
    struct Voice {
        const SoundClip* clip = nullptr;  // nullptr: free
        double position = 0;              // in clip samples
        float step = 1.0f;                // clip samples per output sample
        float gain = 0.0f;
        float fade = 1.0f;      // 1 while playing; falls to 0 while fading out
        float fadeStep = 0.0f;  // per sample; 0 while not fading
        uint64_t serial = 0;    // start order, to take over the oldest
    };

    int FreeSlot() const;
    int VoiceToTakeOver(int priority) const;
    float NextVoiceSample(Voice& voice);
    float NextToneSample();
    float NextMusicSample();
    float Limit(float x);

    std::array<Voice, kSlots> voices_{};
    uint64_t serial_ = 0;

    bool toneHeld_ = false;
    float toneFrequency_ = 0.0f, toneTargetFrequency_ = 0.0f;
    float toneGain_ = 0.0f, toneTargetGain_ = 0.0f;
    double tonePhase_ = 0;

    const SoundClip* music_ = nullptr;
    const SoundClip* nextMusic_ = nullptr;
    size_t musicPosition_ = 0;
    float musicGain_ = 0.0f, musicTargetGain_ = 0.0f, nextMusicGain_ = 0.0f;

    float envelope_ = 0.0f;  // the limiter's peak follower
    float peakIn_ = 0.0f, peakOut_ = 0.0f;
};

}  // namespace engine
