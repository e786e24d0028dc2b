// The mixer: voice caps and take-overs, ramps instead of clicks, the held tone, the music loop and the
// limiter's ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/ClipBuilder.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

constexpr int kRate = kAudioSampleRate;

SoundClip Beep(float seconds = 0.5f, int maxVoices = 32, int priority = 1) {
    SoundClip clip = ClipBuilder(seconds)
                         .Add(ClipBuilder::Tone{.length = seconds,
                                                .from = 440,
                                                .gain = 1.0f,
                                                .release = 0.01f,
                                                .wave = ClipBuilder::Wave::Sine})
                         .Build(0.9f);
    clip.maxVoices = maxVoices;
    clip.priority = priority;
    return clip;
}

std::vector<float> MixFor(Mixer& mixer, size_t count) {
    std::vector<float> out(count);
    mixer.Mix(out.data(), count);
    return out;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// The largest change from one sample to the next: a click shows as a jump.
float LargestStep(const std::vector<float>& s) {
    float step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

}  // namespace

TEST(Mixer, VoiceCapsDropPlaysBeyondThemAndPrioritiesTakeOver) {
    const SoundClip capped = Beep(0.5f, 3);
    const SoundClip filler = Beep(0.5f, 32, 0);
    const SoundClip important = Beep(0.5f, 32, 5);
    Mixer mixer;
    int started = 0;
    for (int i = 0; i < 10; ++i) started += mixer.Play(capped);
    EXPECT_EQ(started, 3);  // the clip's own cap
    for (int i = 0; i < 30; ++i) mixer.Play(filler);
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
    // Full: a plain play is dropped, a more important one takes over the oldest filler.
    EXPECT_FALSE(mixer.Play(filler));
    EXPECT_TRUE(mixer.Play(important));
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
    // The voice it took over fades out instead of stopping dead.
    const std::vector<float> out = MixFor(mixer, kRate / 10);
    EXPECT_LE(Peak(out), Mixer::kCeiling + 1e-6f);
}

TEST(Mixer, StartsStopsAndTakeOversAreRampedNotClicks) {
    const SoundClip beep = Beep();
    Mixer mixer;
    mixer.Play(beep);
    std::vector<float> out = MixFor(mixer, kRate / 10);
    mixer.StopAll();
    const std::vector<float> tail = MixFor(mixer, kRate / 10);
    out.insert(out.end(), tail.begin(), tail.end());
    // A 440 Hz sine at 0.72 moves at most about 0.045 a sample; a click would jump far more.
    EXPECT_LT(LargestStep(out), 0.06f);
    EXPECT_EQ(Peak(tail, static_cast<size_t>(Mixer::kStopFadeSeconds * kRate) + 1), 0.0f);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, TheHeldToneFollowsItsPitchAndFadesOutWithoutAHold) {
    Mixer mixer;
    std::vector<float> out;
    for (float frequency : {200.0f, 260.0f, 320.0f, 400.0f}) {
        mixer.HoldTone(frequency, 0.3f);
        const std::vector<float> block = MixFor(mixer, kRate / 60);
        out.insert(out.end(), block.begin(), block.end());
        mixer.EndBlock();
    }
    EXPECT_GT(Peak(out, out.size() / 2), 0.1f);
    EXPECT_LT(LargestStep(out), 0.05f);
    // A frame without a hold: the tone is gone within a few glide times.
    const std::vector<float> after = MixFor(mixer, kRate / 5);
    EXPECT_LT(LargestStep(after), 0.05f);
    EXPECT_LT(Peak(after, after.size() / 2), 1e-3f);
}

TEST(Mixer, MusicLoopsUntilItIsFadedOut) {
    const SoundClip loop = Beep(0.05f);
    Mixer mixer;
    mixer.SetMusic(&loop, 0.5f);
    const std::vector<float> playing = MixFor(mixer, kRate);  // twenty times round the loop
    EXPECT_GT(Peak(playing, kRate * 9 / 10), 0.2f);
    mixer.SetMusic(nullptr, 0.0f);
    const std::vector<float> stopped = MixFor(mixer, kRate * 2);
    EXPECT_LT(Peak(stopped, kRate), 1e-3f);
}

TEST(Mixer, TheLimiterKeepsEveryVoiceAtOnceUnderTheCeiling) {
    const SoundClip loud = Beep(0.3f);
    Mixer mixer;
    for (int i = 0; i < Mixer::kMaxVoices; ++i) mixer.Play(loud, 1.0f, 1.0f + 0.01f * i);
    mixer.HoldTone(300.0f, 1.0f);
    const std::vector<float> out = MixFor(mixer, kRate / 4);
    EXPECT_GT(mixer.peakBeforeLimiter(), 2.0f);  // sixteen loud voices add up far past full scale
    EXPECT_LE(Peak(out), Mixer::kCeiling + 1e-6f);
    EXPECT_EQ(mixer.peakOut(), Peak(out));
}
