#pragma once
// The player's sound switch and the game's one door to the audio service: it is kept in the stored
// settings under "SoundEnable" (1 on, anything else off, absent on), like the haptics switch, and
// the light music under "MusicEnable" (1 on, absent off). The game's sounds are synthesized into the
// audio bank at the first use in a run. Every call does nothing without the audio service; nothing
// here keeps state of its own (the switch lives in the audio service and the stored settings).
#include <functional>
#include <string>

#include "game/services/GameSound.h"

namespace game {

class SoundManager {
public:
    static inline const std::string soundEnableKey = "SoundEnable";
    static inline const std::string musicEnableKey = "MusicEnable";

    // Makes the sounds now (the scene's start, so the first press does not wait for them).
    static void Prepare();
    // Plays `sound` at `pitch` (1: as made) and `gain` if the switch is on.
    static void Play(GameSound sound, float pitch = 1.0f, float gain = 1.0f);
    // The inflating tone for a held ball of `size` (its scale): it rises with the size and stops a
    // moment after the last frame that held it.
    static void Inflate(float size);
    static float InflateFrequency(float size);

    static bool SoundEnable();
    // Turns the sound switch over (stores it and tells the listeners).
    static void Switch();
    // Adds a listener of switch changes and calls it at once with the current state.
    static void BindEvent(std::function<void(bool)> actionEvent);

    static bool MusicEnable();
    static void SwitchMusic();
};

}  // namespace game
