#pragma once
// Tweens the local scale of its object's transform.
#include <glm/glm.hpp>

#include "game/ui/tween/PimTweenDriverBase.h"

namespace game {

class PimTweenScaleDriver : public PimTweenDriverBase {
public:
    PimTweenScaleDriver& DoScale(const glm::vec3& target, float duration);

    void Update() override;

private:
    glm::vec3 _target{0.0f};
    glm::vec3 _speed{0.0f};  // units per second
};

}  // namespace game
