// The example sound of docs/how-to/add-a-sound.md: it starts and ends at silence, and played through
// the audio service it is heard once, from the frame it was asked for, and nothing rings after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "examples/sound/Whistle.h"
#include "support/RecordingAudio.h"

using testing_support::RecordingAudio;
using testing_support::Tape;

namespace {

constexpr int kRate = engine::kAudioSampleRate;
constexpr float kFrame = 1.0f / 60.0f;

template <class Samples>
float PeakOf(const Samples& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(float(s[i])));
    return peak;
}

}  // namespace

TEST(WhistleExample, StartsAndEndsAtSilenceBelowFullScale) {
    const engine::SoundClip clip = examples::Whistle();
    const auto& s = clip.samples;
    ASSERT_FALSE(s.empty());
    EXPECT_NEAR(clip.seconds(), 0.4f, 0.001f);
    const float peak = PeakOf(s, 0, s.size());
    EXPECT_NEAR(peak, 0.6f, 1e-3f);                                         // Build's peak
    EXPECT_LT(PeakOf(s, 0, kRate / 10000), 0.05f * peak);                   // no step in
    EXPECT_LT(PeakOf(s, s.size() - kRate / 1000, s.size()), 0.05f * peak);  // none out
}

TEST(WhistleExample, IsHeardFromTheFrameItIsPlayedAndThenSilence) {
    Tape tape(2 * kRate);
    {
        engine::Engine engine;
        auto& audio = engine.AddService(std::make_unique<engine::Audio>(
            std::make_unique<RecordingAudio>(tape), engine::Audio::Pacing::GameTime));
        const engine::Audio::SoundId whistle = audio.Add(examples::Whistle());
        for (int frame = 0; frame < 10; ++frame) engine.Frame(kFrame);
        engine::Audio::Play(whistle);
        engine::Audio::Play(whistle);  // within its 0.3 s: dropped
        for (int frame = 0; frame < 50; ++frame) engine.Frame(kFrame);
        EXPECT_EQ(audio.playCount(), 1u);
        EXPECT_EQ(audio.played(), std::vector<engine::Audio::SoundId>{whistle});
    }
    const size_t playedAt = static_cast<size_t>(10 * kFrame * kRate);
    ASSERT_EQ(tape.samples.size(), static_cast<size_t>(kRate));                // 60 frames of game time
    EXPECT_EQ(PeakOf(tape.samples, 0, playedAt), 0.0f);                        // silence before the play
    EXPECT_GT(PeakOf(tape.samples, playedAt, playedAt + kRate / 2), 8000.0f);  // heard
    EXPECT_EQ(PeakOf(tape.samples, playedAt + kRate / 2, tape.samples.size()), 0.0f);  // and over
}
