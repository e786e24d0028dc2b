#pragma once
// Haptics: one-shot pulses of a kind and a continuous rumble, played by a back end (an SDL haptic
// device when there is one, otherwise the null back end). Every call is recorded, so tests and the
// log can see what the game asked for; the record keeps the first kMaxRecorded calls and counts all.
//
// A failing back end throws HapticsError out of PlayOneShot, StartContinuous and StopContinuous; the
// caller decides what to log. With no Haptics service installed every call does nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Service.h"
#include "engine/platform/HapticsBackend.h"

namespace engine {

class Component;

// The one-shot kinds. The game plays Selection (0).
enum class HapticKind : int {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

class Haptics : public Service {
public:
    static constexpr size_t kMaxRecorded = 4096;

    struct Call {
        enum class Type { OneShot, ContinuousStart, ContinuousStop };
        Type type = Type::OneShot;
        int kind = 0;  // the one-shot kind, or the continuous haptic's fallback kind
        float intensity = 0, sharpness = 0, duration = 0;  // continuous: 0..1, 0..1, seconds
        bool flags[3] = {false, false, false};             // option flags, in the order passed
        int controller = -1;
        const Component* owner = nullptr;
    };

    explicit Haptics(std::unique_ptr<HapticsBackend> backend);

    // One pulse of `kind`, with the library's two option flags, an owning component and a
    // controller index (-1: any).
    static void PlayOneShot(int kind, bool flag1 = false, bool flag2 = false, Component* owner = nullptr,
                            int controller = -1);
    // A continuous haptic of `duration` seconds; `fallbackKind` is what devices without continuous
    // haptics play instead. The trailing options are the library's flag, controller index, flag, flag.
    static void StartContinuous(float intensity, float sharpness, float duration, int fallbackKind,
                                Component* owner, bool flag1 = false, int controller = -1, bool flag2 = false,
                                bool flag3 = true);
    static void StopContinuous(bool flag = false);

    // What was asked so far (empty without the service).
    static const std::vector<Call>& calls();
    static uint64_t callCount();

    // The installed service, or nullptr.
    static Haptics* Get();
    HapticsBackend& backend() { return *backend_; }
    void ClearCalls() {
        calls_.clear();
        count_ = 0;
    }

private:
    void Record(const Call& call);

    std::unique_ptr<HapticsBackend> backend_;
    std::vector<Call> calls_;
    uint64_t count_ = 0;
};

}  // namespace engine
