/*
 * Gates haptic playback by an on/off switch held in memory and in the settings. Reads go through
 * VibratorEnable, which fills the cache on first use, and changes go through SetVibratorEnable.
 * Standard exceptions from the haptics calls end in LogHapticsError, so they do not reach the
 * calling game code.
 */
#include "game/services/VibratorManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceModel.h"

namespace game {

bool VibratorManager::VibratorEnable() {
    if (!_isGotEnableState) {
        _vibratorEnable = engine::Settings().GetInt(vibratorEnableKey, 1) == 1;
        _isGotEnableState = true;
    }
    return _vibratorEnable;
}

void VibratorManager::SetVibratorEnable(bool value) {
    _vibratorEnable = value;
    _isGotEnableState = true;
    engine::Settings().SetInt(vibratorEnableKey, value ? 1 : 0);
    // Announced last, so a listener that triggers a haptic is already judged by the new value.
    _onSwitch.Invoke(value);
}

void VibratorManager::Switch() {
    // Reads through VibratorEnable, not the field: with a stored 0 and nothing read yet, the field
    // still holds true, and flipping that would leave the switch off.
    SetVibratorEnable(!VibratorEnable());
}

void VibratorManager::LogHapticsError(const std::exception& error) {
    engine::Log::Warning("haptics", std::string("Error:") + error.what());
}

void VibratorManager::Trigger(engine::HapticKind level) {
    if (!VibratorEnable()) return;
    try {
        engine::Haptics::PlayOneShot(static_cast<int>(level), false, false, nullptr, -1);
    } catch (const std::exception& error) {
        LogHapticsError(error);
    }
}

void VibratorManager::UpdateTrigger(engine::HapticKind level, float interval) {
    const float t = static_cast<float>(engine::GameTime().time());
    // With an interval of 0.5 and the last time at 10.0, a call at 10.3 is dropped and one at 10.6
    // passes. The last time starts at 0, so calls are also dropped while game time is below the
    // interval.
    if (t - _lastTriggerTime < interval) return;
    Trigger(level);
    _lastTriggerTime = static_cast<float>(engine::GameTime().time());
}

void VibratorManager::BindEvent(std::function<void(bool)> actionEvent) {
    // An empty std::function throws when called, so it must not get into the listener list.
    if (!actionEvent) return;
    _onSwitch.Add(actionEvent);
    actionEvent(VibratorEnable());
}

bool VibratorManager::IsiPadOriPod() {
    const std::string model = engine::DeviceModel::Name();
    return model.find("Pad") != std::string::npos || model.find("Pod") != std::string::npos;
}

void VibratorManager::StartContinuousVibration(float intensity, float sharpness, float duration,
                                               engine::HapticKind fallbackOldiOS, engine::Component* mono) {
    if (!VibratorEnable()) return;
    try {
        engine::Haptics::StartContinuous(intensity, sharpness, duration, static_cast<int>(fallbackOldiOS),
                                         mono, false, -1, false, true);
    } catch (const std::exception& error) {
        LogHapticsError(error);
    }
}

void VibratorManager::StopContinuousVibration() {
    // Not gated by the switch, so a continuous haptic started before it was turned off can still
    // be stopped.
    try {
        engine::Haptics::StopContinuous(false);
    } catch (const std::exception& error) {
        LogHapticsError(error);
    }
}

void VibratorManager::ResetForNewRun() {
    _onSwitch = engine::Event<bool>();
    _vibratorEnable = true;
    _isGotEnableState = false;
    // A time kept from a longer run would make t - _lastTriggerTime negative under a restarted
    // clock and hold UpdateTrigger back until the clock caught up.
    _lastTriggerTime = 0;
}

}  // namespace game
