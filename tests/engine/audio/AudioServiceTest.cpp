// The audio service: how much it mixes a frame in a window and headless, what it drops, the switch,
// the record of plays, the null back end, and no heap allocation while sounds play.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/ClipBuilder.h"
#include "engine/core/Engine.h"
#include "support/CountingNew.h"
#include "support/LogCapture.h"
#include "support/RecordingAudio.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::RecordingAudio;
using testing_support::Tape;

namespace {

constexpr int kSampleRate = kAudioSampleRate;

SoundClip Blip(float minInterval = 0.0f) {
    SoundClip clip =
        ClipBuilder(0.2f).Add(ClipBuilder::Tone{.length = 0.2f, .from = 660, .release = 0.05f}).Build(0.7f);
    clip.minInterval = minInterval;
    return clip;
}

// An engine with the audio service on a recording back end.
struct Rig {
    explicit Rig(Audio::Pacing pacing, float minInterval = 0.0f) {
        audio = &engine.AddService(std::make_unique<Audio>(std::make_unique<RecordingAudio>(tape), pacing));
        blip = audio->Add(Blip(minInterval));
    }
    Tape tape;
    Engine engine;
    Audio* audio = nullptr;
    Audio::SoundId blip = -1;
};

}  // namespace

TEST(AudioService, HeadlessItMixesExactlyTheGameTimeAndPlaysItOutAtTheEnd) {
    Tape tape;
    {
        Engine engine;
        engine.AddService(
            std::make_unique<Audio>(std::make_unique<RecordingAudio>(tape), Audio::Pacing::GameTime));
        for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(tape.samples.size(), static_cast<size_t>(kSampleRate));  // one second, to the sample
        EXPECT_FALSE(tape.started);  // nobody listens to a headless run while it runs
    }
    EXPECT_TRUE(tape.finished);  // its sound is played out in one piece at the end
}

TEST(AudioService, InAWindowItKeepsTheDeviceFedButNotFarAhead) {
    Rig rig(Audio::Pacing::RealTime);
    const size_t minAhead = static_cast<size_t>(Audio::kMinAheadSeconds * kSampleRate);
    const size_t maxAhead = static_cast<size_t>(Audio::kMaxAheadSeconds * kSampleRate);
    struct Frame {
        float seconds;       // the frame's length
        size_t playedSince;  // what the device played since the last frame
    };
    // Steady frames, a device that plays nothing for a while (queue at its cap), then a long stall.
    for (const Frame f : {Frame{1 / 60.f, 0}, Frame{1 / 60.f, 735}, Frame{1 / 60.f, 735}, Frame{0.1f, 0},
                          Frame{0.1f, 0}, Frame{0.1f, 0}, Frame{1 / 3.f, 20000}, Frame{1 / 60.f, 735}}) {
        rig.tape.Consume(f.playedSince);
        rig.engine.Frame(f.seconds);
        EXPECT_GE(rig.tape.queued, minAhead);
        EXPECT_LE(rig.tape.queued, maxAhead);
    }
    EXPECT_TRUE(rig.tape.started);
}

TEST(AudioService, PlaysTooSoonWhileSwitchedOffOrOfUnknownClipsAreDropped) {
    Rig rig(Audio::Pacing::GameTime, 0.1f);
    Audio::Play(rig.blip);
    Audio::Play(rig.blip);  // the same instant: within the clip's interval
    Audio::Play(99);        // no such clip
    EXPECT_EQ(rig.audio->playCount(), 1u);
    for (int i = 0; i < 7; ++i) rig.engine.Frame(1.0f / 60.0f);  // 0.117 s later
    Audio::Play(rig.blip);
    EXPECT_EQ(rig.audio->playCount(), 2u);

    bool told = true;
    rig.audio->enabledChanged().Add([&told](bool on) { told = on; });
    rig.audio->SetEnabled(false);
    EXPECT_FALSE(told);
    rig.engine.Frame(0.2f);
    Audio::Play(rig.blip);
    Audio::HoldTone(300, 0.5f);
    EXPECT_EQ(rig.audio->playCount(), 2u);
    // Off means silent, also for what was already sounding: it fades out.
    rig.tape.samples.clear();
    for (int i = 0; i < 30; ++i) rig.engine.Frame(1.0f / 60.0f);
    const auto loudest = std::max_element(rig.tape.samples.begin() + 4410, rig.tape.samples.end(),
                                          [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_EQ(*loudest, 0);
    EXPECT_EQ(rig.audio->played(), (std::vector<Audio::SoundId>{rig.blip, rig.blip}));
}

TEST(AudioService, TheNullBackEndRecordsPlaysAndMixesNothing) {
    Engine engine;
    LogCapture log;
    Audio& audio = InstallAudio(engine, {.device = false, .headless = true});
    EXPECT_TRUE(log.Contains("audio: null (muted for this run)"));
    EXPECT_EQ(&InstallAudio(engine, {}), &audio);  // once
    const Audio::SoundId blip = audio.Add(Blip());
    Audio::Play(blip);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(audio.playCount(), 1u);
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
    EXPECT_FALSE(audio.backend().plays());
}

TEST(AudioService, HeadlessRunsOpenADeviceOnlyWhenADriverIsNamed) {
    unsetenv("SDL_AUDIODRIVER");
    Engine engine;
    LogCapture log;
    InstallAudio(engine, {.device = true, .headless = true});
    EXPECT_TRUE(log.Contains("audio: null (headless; SDL_AUDIODRIVER picks a driver)"));
}

TEST(AudioService, AWindowWithNoSoundDeviceGoesOnWithTheNullBackEnd) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Engine engine;
        LogCapture log;
        Audio& audio = InstallAudio(engine, {.device = true, .headless = false});
        EXPECT_TRUE(log.Contains("audio: null (no sound device: "));
        EXPECT_FALSE(audio.backend().plays());
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioService, PlayingAndMixingAllocateNothing) {
    Rig rig(Audio::Pacing::GameTime);
    for (int i = 0; i < 5; ++i) rig.engine.Frame(1.0f / 60.0f);  // warm
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 120; ++i) {
        Audio::Play(rig.blip, 0.5f, 1.0f + 0.01f * (i % 7));
        Audio::HoldTone(200.0f + i, 0.2f);
        rig.engine.Frame(1.0f / 60.0f);
    }
    gCounting = false;
    EXPECT_GE(rig.audio->playCount(), 30u);  // a new blip whenever one of its four voices is free
    if (kCountsAllocations) {
        EXPECT_EQ(gAllocations.load(), 0);
    }
}
