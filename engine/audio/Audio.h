#pragma once
// Sound as an engine service: a bank of clips made at start-up, the mixer, and a back end (an SDL
// audio device, or the null back end when none opens or none is asked for). Game code plays a clip by
// the id Add returned, holds the tone, and starts or stops the music; every call does nothing without
// the service, while the sound is switched off, or on the null back end (plays are still recorded, so
// tests and the log can see what the game asked for).
//
// At the end of each frame the service mixes the frame's samples and hands them to the back end:
//  - in a window (real time) it keeps between kMinAheadSeconds and kMaxAheadSeconds queued, so a slow
//    frame does not starve the device and a fast one does not pile up latency;
//  - headless (a fixed frame time, usually much faster than real time) it mixes exactly the frame's
//    game time, and the device plays the whole run's sound in one piece when the run ends. The file of
//    SDL's "disk" driver then holds the run's sound sample for sample in game time.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Event.h"
#include "engine/core/Service.h"

namespace engine {

class Audio : public Service {
public:
    using SoundId = int;
    static constexpr size_t kMaxRecorded = 4096;
    static constexpr float kMinAheadSeconds = 0.05f;
    static constexpr float kMaxAheadSeconds = 0.15f;
    static constexpr size_t kBlock = 1024;  // samples mixed at a time

    enum class Pacing { RealTime, GameTime };

    Audio(std::unique_ptr<AudioBackend> backend, Pacing pacing);
    ~Audio() override;  // headless: plays out the run's sound

    // The installed service, or nullptr.
    static Audio* Get();

    // Adds a clip to the bank (at start-up: this allocates) and returns its id.
    SoundId Add(SoundClip clip);
    size_t clipCount() const { return clips_.size(); }
    const SoundClip* clip(SoundId id) const;

    // Starts clip `id`; a play sooner than the clip's minInterval after its last start, or beyond its
    // voice cap, is dropped. Nothing happens while switched off.
    static void Play(SoundId id, float gain = 1.0f, float pitch = 1.0f);
    // Keeps the held tone sounding at `frequency` Hz for this frame (see Mixer::HoldTone).
    static void HoldTone(float frequency, float gain);
    // Loops clip `id` as music; a negative id fades it out.
    static void PlayMusic(SoundId id, float gain);

    // The sound switch: off fades everything out and keeps it silent until switched on again.
    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }
    Event<bool>& enabledChanged() { return enabledChanged_; }

    // The clips started so far (first kMaxRecorded), and how many in all.
    const std::vector<SoundId>& played() const { return played_; }
    uint64_t playCount() const { return playCount_; }
    void ClearPlayed() {
        played_.clear();
        playCount_ = 0;
    }

    AudioBackend& backend() { return *backend_; }
    Mixer& mixer() { return mixer_; }
    Pacing pacing() const { return pacing_; }

    void EndFrame(Scene& scene) override;
    void SceneUnloaded() override;

private:
    void MixAndSubmit(size_t count);
    size_t SamplesForFrame(float seconds);

    std::unique_ptr<AudioBackend> backend_;
    Pacing pacing_;
    Mixer mixer_;
    std::vector<SoundClip> clips_;
    std::vector<double> lastStart_;  // run time of each clip's last start, seconds
    bool enabled_ = true;
    Event<bool> enabledChanged_;
    std::vector<SoundId> played_;
    uint64_t playCount_ = 0;
    double fractionalSamples_ = 0;  // game-time pacing: the part of a sample carried to the next frame
    std::array<float, kBlock> mixed_{};
    std::array<int16_t, kBlock> converted_{};
};

}  // namespace engine
