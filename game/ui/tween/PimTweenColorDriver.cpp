/*
 * Fades or recolours the image on the driver's object. The start methods take the image's present
 * colour as the starting point and derive a speed per channel; Update steps that copy, writes it
 * out and ends on the exact target.
 */
#include "game/ui/tween/PimTweenColorDriver.h"

#include "engine/core/SceneObject.h"

namespace game {

engine::Image* PimTweenColorDriver::ResolveImage() {
    if (engine::Image* alive = _image.get()) return alive;
    _image = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
    return _image.get();
}

PimTweenColorDriver& PimTweenColorDriver::DoColor(const glm::vec4& target, float duration) {
    engine::Image* image = ResolveImage();
    tweenDuration = image ? duration : 0.0f;  // no image: nothing to tween
    _target = target;
    _nowColor = image ? image->color : glm::vec4(0.0f);
    _targetColor = target;
    _speed = SpeedFor(_targetColor - _nowColor, duration);
    return *this;
}

PimTweenColorDriver& PimTweenColorDriver::DoFade(float targetFade, float duration) {
    engine::Image* image = ResolveImage();
    const glm::vec4 now = image ? image->color : glm::vec4(0.0f);
    // Red, green and blue get speed 0 since they already match; alpha from 1 to 0 in 0.5 seconds
    // gets -2.
    return DoColor({now.r, now.g, now.b, targetFade}, duration);
}

void PimTweenColorDriver::Update() {
    if (tweenDuration <= 0.0f) return;
    engine::Image* image = ResolveImage();
    if (!image) {
        // An image lost during the tween ends it without running the completion callback.
        tweenDuration = 0.0f;
        return;
    }
    const float dt = FrameTime();
    _nowColor += _speed * dt;
    image->color = _nowColor;
    tweenDuration -= dt;
    if (tweenDuration > 0.0f) return;
    image->color = _targetColor;
    InvokeCompleteAction();
}

}  // namespace game
