#pragma once
// Easing curves: how a tween's progress (time fraction 0..1) maps to its value fraction.
//
// Every curve starts at exactly 0 and ends at exactly 1. The Back curves overshoot (below 0 or above
// 1) by an amount set by `overshoot`; the Elastic and Bounce curves swing around the end (or start).
// The default ease of every tween is OutQuad (kDefaultEase).
namespace engine::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;  // the Back curves' overshoot (about 10 %)

// The value fraction of `ease` at time fraction `t`; t is clamped to 0..1, so Evaluate(e, 0) == 0 and
// Evaluate(e, 1) == 1 exactly for every curve.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

// "OutBack", "Linear", ... (the enumerator's name); "" for a value outside the enumeration.
const char* EaseName(Ease ease);

}  // namespace engine::tween
