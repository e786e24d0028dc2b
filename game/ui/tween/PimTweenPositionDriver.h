#pragma once
// Tweens the world or the local position of its object.
#include <glm/glm.hpp>

#include "game/ui/tween/PimTweenDriverBase.h"

namespace game {

class PimTweenPositionDriver : public PimTweenDriverBase {
public:
    PimTweenPositionDriver& DoMove(const glm::vec3& target, float duration);
    PimTweenPositionDriver& DoLocalMove(const glm::vec3& target, float duration);

    void Update() override;

private:
    glm::vec3 _target{0.0f};
    glm::vec3 _speed{0.0f};  // units per second
    bool _isLocal = false;
};

}  // namespace game
