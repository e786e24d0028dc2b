#pragma once
// Tweens the world or the local Euler angles (degrees) of its object. Angles are not wrapped: from
// 350 to 10 degrees the driver turns back through 340 degrees.
#include <glm/glm.hpp>

#include "game/ui/tween/PimTweenDriverBase.h"

namespace game {

class PimTweenRotationDriver : public PimTweenDriverBase {
public:
    PimTweenRotationDriver& DoEuler(const glm::vec3& target, float duration);
    PimTweenRotationDriver& DoEulerX(float x, float duration);
    PimTweenRotationDriver& DoEulerY(float y, float duration);
    PimTweenRotationDriver& DoEulerZ(float z, float duration);
    PimTweenRotationDriver& DoLocalEuler(const glm::vec3& target, float duration);
    PimTweenRotationDriver& DoLocalEulerX(float x, float duration);
    PimTweenRotationDriver& DoLocalEulerY(float y, float duration);
    PimTweenRotationDriver& DoLocalEulerZ(float z, float duration);

    void Update() override;

private:
    glm::vec3 _target{0.0f};
    glm::vec3 _speed{0.0f};  // degrees per second
    bool _isLocal = false;
};

}  // namespace game
