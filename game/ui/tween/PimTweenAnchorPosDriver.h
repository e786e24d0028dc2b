#pragma once
// Tweens the anchored position of its object's rectangle transform.
#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/ui/tween/PimTweenDriverBase.h"

namespace game {

class PimTweenAnchorPosDriver : public PimTweenDriverBase {
public:
    PimTweenAnchorPosDriver& DoAnchorPos(const glm::vec2& target, float duration);
    PimTweenAnchorPosDriver& DoAnchorPosX(float targetX, float duration);
    PimTweenAnchorPosDriver& DoAnchorPosY(float targetY, float duration);

    void Update() override;

private:
    // The rectangle transform of this driver's object (cached), or nullptr when it has none.
    engine::RectTransform* rectTransform();

    engine::RectTransform* _rectTransform = nullptr;
    engine::Ref<engine::SceneObject> _rectOwner;  // liveness of the cached rectangle
    glm::vec2 _target{0.0f};
    glm::vec2 _speed{0.0f};  // canvas units per second
};

}  // namespace game
