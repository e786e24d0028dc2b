/*
 * Scales an object at constant speed per axis: DoScale derives the speed from the present scale,
 * and Update adds it each frame while time is left.
 */
#include "game/ui/tween/PimTweenScaleDriver.h"

#include "engine/core/Transform.h"

namespace game {

PimTweenScaleDriver& PimTweenScaleDriver::DoScale(const glm::vec3& target, float duration) {
    tweenDuration = duration;
    _target = target;
    _speed = SpeedFor(target - transform().localScale(), duration);
    return *this;
}

void PimTweenScaleDriver::Update() {
    if (tweenDuration <= 0.0f) return;
    const float dt = FrameTime();
    engine::Transform& t = transform();
    t.SetLocalScale(t.localScale() + _speed * dt);
    tweenDuration -= dt;
    if (tweenDuration > 0.0f) return;
    // Drops any overshoot of the last step.
    t.SetLocalScale(_target);
    InvokeCompleteAction();
}

}  // namespace game
