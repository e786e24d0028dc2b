// The game's synthesized sounds: each starts and ends at silence and stays below full scale, the loop
// joins without a seam, and a crowd of 300 arriving at once (with their coins, breaks, a burst and the
// music) stays under the ceiling, held there by the voice caps more than by the limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "game/services/GameSound.h"
#include "game/services/SoundManager.h"
#include "support/RecordingAudio.h"

using game::GameSound;
using game::SoundManager;
using testing_support::RecordingAudio;
using testing_support::Tape;

namespace {

constexpr int kRate = engine::kAudioSampleRate;

float PeakOf(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

}  // namespace

TEST(GameSounds, EachStartsAndEndsAtSilenceAndStaysBelowFullScale) {
    engine::Audio audio(nullptr, engine::Audio::Pacing::GameTime);
    game::MakeGameSounds(audio);
    ASSERT_EQ(audio.clipCount(), static_cast<size_t>(GameSound::Count));
    for (int id = 0; id < static_cast<int>(GameSound::Music); ++id) {
        SCOPED_TRACE(id);
        const std::vector<float>& s = audio.clip(id)->samples;
        ASSERT_GT(s.size(), static_cast<size_t>(kRate / 50));
        EXPECT_LT(s.size(), static_cast<size_t>(2 * kRate));  // short: a moment, not a tune
        const float peak = PeakOf(s, 0, s.size());
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.8f);
        EXPECT_LT(PeakOf(s, 0, kRate / 10000), 0.05f * peak);  // the first 0.1 ms: no step in
        EXPECT_LT(PeakOf(s, s.size() - kRate / 1000, s.size()), 0.05f * peak);  // the last millisecond
        EXPECT_LE(audio.clip(id)->gain, 1.0f);
    }
    // The music loops: its end runs into its start like any two neighbouring samples.
    const std::vector<float>& music = audio.clip(static_cast<int>(GameSound::Music))->samples;
    EXPECT_GT(music.size(), static_cast<size_t>(5 * kRate));
    float largestStep = 0;
    for (size_t i = 1; i < music.size(); ++i)
        largestStep = std::max(largestStep, std::abs(music[i] - music[i - 1]));
    EXPECT_LE(std::abs(music.front() - music.back()), largestStep);
}

TEST(GameSounds, ThreeHundredArrivalsAtOnceDoNotClip) {
    Tape tape(3 * kRate);
    engine::Engine engine;
    engine.settings().SetInt(SoundManager::musicEnableKey, 1);
    auto& audio = engine.AddService(std::make_unique<engine::Audio>(std::make_unique<RecordingAudio>(tape),
                                                                    engine::Audio::Pacing::GameTime));
    SoundManager::Prepare();
    // One second: five people counted a frame, each with a coin landing, a break every other frame, the
    // ball that brought them bursting, the stage clearing at the end.
    SoundManager::Play(GameSound::Burst);
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < 5; ++i) {
            SoundManager::Play(GameSound::Counted);
            SoundManager::Play(GameSound::Coin);
        }
        if (frame % 2 == 0) SoundManager::Play(GameSound::PersonBreak);
        if (frame < 20) SoundManager::Inflate(0.2f + 0.15f * frame);
        if (frame == 55) SoundManager::Play(GameSound::StageClear);
        engine.Frame(1.0f / 60.0f);
    }
    for (int frame = 0; frame < 60; ++frame) engine.Frame(1.0f / 60.0f);  // the tails ring out
    const float before = audio.mixer().peakBeforeLimiter();
    const float out = audio.mixer().peakOut();
    std::cout << "300 arrivals: peak before the limiter " << before << ", after " << out << " (ceiling "
              << engine::Mixer::kCeiling << ")\n";
    EXPECT_LE(out, engine::Mixer::kCeiling + 1e-6f);
    EXPECT_LT(before, 1.0f);  // the caps alone keep it from clipping; the limiter only rounds off
    int loudest = 0;
    for (int16_t s : tape.samples) loudest = std::max(loudest, std::abs(int{s}));
    EXPECT_LT(loudest, 32767);
    EXPECT_GT(loudest, 3000);  // and it is heard
    // Counted people are rate-limited: at most one start every 0.05 s.
    const auto counted =
        std::count(audio.played().begin(), audio.played().end(), static_cast<int>(GameSound::Counted));
    EXPECT_LE(counted, 21);
    EXPECT_GE(counted, 10);
}
