/*
 * Moves a rectangle at constant speed: the start methods work out a velocity, Update adds it times
 * the frame time, and the last step writes the exact target.
 */
#include "game/ui/tween/PimTweenAnchorPosDriver.h"

#include "engine/core/SceneObject.h"

namespace game {

engine::RectTransform* PimTweenAnchorPosDriver::rectTransform() {
    // The rectangle is a plain pointer, so the Ref to its object tells whether it may still be
    // used.
    if (_rectTransform && _rectOwner) return _rectTransform;
    _rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    _rectOwner = engine::Ref<engine::SceneObject>(&gameObject());
    return _rectTransform;
}

PimTweenAnchorPosDriver& PimTweenAnchorPosDriver::DoAnchorPos(const glm::vec2& target, float duration) {
    engine::RectTransform* rt = rectTransform();
    tweenDuration = rt ? duration : 0.0f;  // an object without a rectangle has nothing to move
    _target = target;
    _speed = rt ? SpeedFor(target - rt->anchoredPosition(), duration) : glm::vec2(0.0f);
    return *this;
}

// The current y becomes part of the target, so it is written back at the end.
PimTweenAnchorPosDriver& PimTweenAnchorPosDriver::DoAnchorPosX(float targetX, float duration) {
    const engine::RectTransform* rt = rectTransform();
    return DoAnchorPos({targetX, rt ? rt->anchoredPosition().y : 0.0f}, duration);
}

PimTweenAnchorPosDriver& PimTweenAnchorPosDriver::DoAnchorPosY(float targetY, float duration) {
    const engine::RectTransform* rt = rectTransform();
    return DoAnchorPos({rt ? rt->anchoredPosition().x : 0.0f, targetY}, duration);
}

void PimTweenAnchorPosDriver::Update() {
    if (tweenDuration <= 0.0f) return;
    engine::RectTransform* rt = rectTransform();
    if (!rt) {
        tweenDuration = 0.0f;
        return;
    }
    const float dt = FrameTime();
    rt->SetAnchoredPosition(rt->anchoredPosition() + _speed * dt);
    tweenDuration -= dt;
    if (tweenDuration > 0.0f) return;
    // Steps can overshoot: at 0.3 seconds a frame, a 0.5-second move from 0 to 100 (speed 200)
    // reaches 120 on its second frame.
    rt->SetAnchoredPosition(_target);
    InvokeCompleteAction();
}

}  // namespace game
