/*
 * Sends sound requests through Ready, which fills the clip bank on first use and returns the audio
 * service, or null without one. Both switches are read afresh from the settings, and UpdateMusic
 * combines them: the loop plays only while both are on.
 */
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace game {

namespace {
constexpr float kMusicGain = 0.5f;
constexpr float kInflateGain = 0.14f;

void UpdateMusic() {
    const bool on = SoundManager::SoundEnable() && SoundManager::MusicEnable();
    engine::Audio::PlayMusic(on ? static_cast<int>(GameSound::Music) : -1, kMusicGain);
}

engine::Audio* Ready() {
    engine::Audio* audio = engine::Audio::Get();
    // A filled bank returns early, so the clips are added once and their ids stay valid.
    if (!audio || audio->clipCount() > 0) return audio;
    MakeGameSounds(*audio, audio->backend().plays());
    audio->SetEnabled(SoundManager::SoundEnable());
    UpdateMusic();
    return audio;
}

}  // namespace

void SoundManager::Prepare() {
    Ready();
}

void SoundManager::Play(GameSound sound, float pitch, float gain) {
    if (Ready()) engine::Audio::Play(static_cast<int>(sound), gain, pitch);
}

float SoundManager::InflateFrequency(float size) {
    // From about G3 at a new ball up two octaves for a ball that fills a lane.
    const float octaves = std::clamp((size - 0.2f) / 1.6f, 0.0f, 2.0f);
    // Size 0.2 gives 196 Hz, 1.8 one octave up at 392 Hz, and 3.4 or more stays at 784 Hz.
    return 196.0f * std::exp2(octaves);
}

void SoundManager::Inflate(float size) {
    if (Ready()) engine::Audio::HoldTone(InflateFrequency(size), kInflateGain);
}

bool SoundManager::SoundEnable() {
    // Without a running engine there are no settings to read: sound then counts as on, music as
    // off.
    return !engine::Engine::HasCurrent() || engine::Settings().GetInt(soundEnableKey, 1) == 1;
}

bool SoundManager::MusicEnable() {
    return engine::Engine::HasCurrent() && engine::Settings().GetInt(musicEnableKey, 0) == 1;
}

void SoundManager::Switch() {
    // Taken before the setting is stored, since SoundEnable reads that same setting.
    const bool on = !SoundEnable();
    if (engine::Engine::HasCurrent()) engine::Settings().SetInt(soundEnableKey, on ? 1 : 0);
    if (engine::Audio* audio = Ready()) audio->SetEnabled(on);
    UpdateMusic();
    // The button's own click came while the sound was still off: switched on, it answers now.
    if (on) Play(GameSound::Button);
}

void SoundManager::SwitchMusic() {
    if (engine::Engine::HasCurrent()) engine::Settings().SetInt(musicEnableKey, MusicEnable() ? 0 : 1);
    Ready();
    UpdateMusic();
}

void SoundManager::BindEvent(std::function<void(bool)> actionEvent) {
    if (!actionEvent) return;
    if (engine::Audio* audio = Ready()) audio->enabledChanged().Add(actionEvent);
    actionEvent(SoundEnable());
}

}  // namespace game
