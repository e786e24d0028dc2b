/*
 * Moves an object in world or local space at a constant velocity. _isLocal records which space the
 * last start used, and Update must read and write in that same space, since target and speed are
 * measured in it.
 */
#include "game/ui/tween/PimTweenPositionDriver.h"

#include "engine/core/Transform.h"

namespace game {

PimTweenPositionDriver& PimTweenPositionDriver::DoMove(const glm::vec3& target, float duration) {
    tweenDuration = duration;
    _target = target;
    _speed = SpeedFor(target - transform().position(), duration);
    _isLocal = false;
    return *this;
}

PimTweenPositionDriver& PimTweenPositionDriver::DoLocalMove(const glm::vec3& target, float duration) {
    tweenDuration = duration;
    _target = target;
    _speed = SpeedFor(target - transform().localPosition(), duration);
    _isLocal = true;
    return *this;
}

void PimTweenPositionDriver::Update() {
    if (tweenDuration <= 0.0f) return;
    const float dt = FrameTime();
    engine::Transform& t = transform();
    if (_isLocal)
        t.SetLocalPosition(t.localPosition() + _speed * dt);
    else
        t.SetPosition(t.position() + _speed * dt);
    tweenDuration -= dt;
    // The final write removes overshoot and rounding before the callback runs.
    if (tweenDuration > 0.0f) return;
    if (_isLocal)
        t.SetLocalPosition(_target);
    else
        t.SetPosition(_target);
    InvokeCompleteAction();
}

}  // namespace game
