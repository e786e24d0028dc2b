#pragma once
// The player's haptics switch, between the game and the platform's haptics: it is kept in the stored
// settings under "VibratorEnable" (1 on, anything else off, absent on), read at its first use in a
// run and cached, written through on every change, and announced to the bound listeners. Haptics play
// only while it is on. Everything here is class-wide; the game never creates an instance.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Haptics.h"

namespace game {

class VibratorManager : public engine::Component {
public:
    static inline const std::string vibratorEnableKey = "VibratorEnable";

    // Turns the switch over (stores it and tells the listeners).
    static void Switch();
    // One haptic of kind `level` if the switch is on. A haptics failure is logged and swallowed.
    static void Trigger(engine::HapticKind level);
    // Trigger(level) at most once per `interval` seconds of game time; the time is recorded even
    // while the switch is off.
    static void UpdateTrigger(engine::HapticKind level, float interval);
    // Adds a listener of switch changes and calls it at once with the current state.
    static void BindEvent(std::function<void(bool)> actionEvent);
    // Whether the device model name contains "Pad" or "Pod" (case-sensitive).
    static bool IsiPadOriPod();
    // The platform's continuous haptic, only while the switch is on.
    static void StartContinuousVibration(float intensity, float sharpness, float duration,
                                         engine::HapticKind fallbackOldiOS, engine::Component* mono);
    static void StopContinuousVibration();

    // Forgets the cached switch, the listeners and the throttle time, as at the start of a run.
    // A run starts once per process; tests that start several runs call this between them.
    static void ResetForNewRun();

private:
    static bool VibratorEnable();
    static void SetVibratorEnable(bool value);
    static void LogHapticsError(const std::exception& error);

    static inline engine::Event<bool> _onSwitch;
    static inline bool _vibratorEnable = true;
    static inline bool _isGotEnableState = false;
    static inline float _lastTriggerTime = 0;  // game time of the last throttled haptic, seconds
};

}  // namespace game
