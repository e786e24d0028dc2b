/*
 * Turns an object by stepping its Euler angles at constant speed in world or local space, as
 * _isLocal says. The single-axis methods fill in the other two axes from the current angles and
 * pass on to DoEuler or DoLocalEuler, which set the target, speed and space that Update works
 * with.
 */
#include "game/ui/tween/PimTweenRotationDriver.h"

#include "engine/core/Transform.h"

namespace game {

PimTweenRotationDriver& PimTweenRotationDriver::DoEuler(const glm::vec3& target, float duration) {
    tweenDuration = duration;
    _target = target;
    // From 0 to 90 degrees in 0.5 seconds the speed is 180 degrees per second.
    _speed = SpeedFor(target - transform().eulerAngles(), duration);
    _isLocal = false;
    return *this;
}

PimTweenRotationDriver& PimTweenRotationDriver::DoLocalEuler(const glm::vec3& target, float duration) {
    tweenDuration = duration;
    _target = target;
    _speed = SpeedFor(target - transform().localEulerAngles(), duration);
    _isLocal = true;
    return *this;
}

// y and z are targeted at their present values, so starting this during a DoEulerY turn stops y
// where it is.
PimTweenRotationDriver& PimTweenRotationDriver::DoEulerX(float x, float duration) {
    const glm::vec3 e = transform().eulerAngles();
    return DoEuler({x, e.y, e.z}, duration);
}

PimTweenRotationDriver& PimTweenRotationDriver::DoEulerY(float y, float duration) {
    const glm::vec3 e = transform().eulerAngles();
    return DoEuler({e.x, y, e.z}, duration);
}

PimTweenRotationDriver& PimTweenRotationDriver::DoEulerZ(float z, float duration) {
    const glm::vec3 e = transform().eulerAngles();
    return DoEuler({e.x, e.y, z}, duration);
}

// Reads local angles, to match the space DoLocalEuler measures in.
PimTweenRotationDriver& PimTweenRotationDriver::DoLocalEulerX(float x, float duration) {
    const glm::vec3 e = transform().localEulerAngles();
    return DoLocalEuler({x, e.y, e.z}, duration);
}

PimTweenRotationDriver& PimTweenRotationDriver::DoLocalEulerY(float y, float duration) {
    const glm::vec3 e = transform().localEulerAngles();
    return DoLocalEuler({e.x, y, e.z}, duration);
}

PimTweenRotationDriver& PimTweenRotationDriver::DoLocalEulerZ(float z, float duration) {
    const glm::vec3 e = transform().localEulerAngles();
    return DoLocalEuler({e.x, e.y, z}, duration);
}

void PimTweenRotationDriver::Update() {
    if (tweenDuration <= 0.0f) return;
    const float dt = FrameTime();
    engine::Transform& t = transform();
    if (_isLocal)
        t.SetLocalEulerAngles(t.localEulerAngles() + _speed * dt);
    else
        t.SetEulerAngles(t.eulerAngles() + _speed * dt);
    tweenDuration -= dt;
    if (tweenDuration > 0.0f) return;
    // Replaces the summed steps by the exact target, in the space of the start.
    if (_isLocal)
        t.SetLocalEulerAngles(_target);
    else
        t.SetEulerAngles(_target);
    InvokeCompleteAction();
}

}  // namespace game
