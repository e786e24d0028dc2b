/*
 * Starts one tween with endless loops (-1); Yoyo plays every second pass backwards.
 */
#include "game/ui/InconAnimator.h"

#include "engine/tween/Tween.h"

namespace game {

void InconAnimator::Start() {
    engine::tween::Scale(transform(), glm::vec3(kPulseScale), kPulseSeconds)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetEase(engine::tween::Ease::Linear);
}

}  // namespace game
