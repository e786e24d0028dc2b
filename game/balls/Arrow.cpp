/*
 * Starts an endless back-and-forth tween on the element's height, or does nothing without a
 * RectTransform.
 */
#include "game/balls/Arrow.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

void Arrow::Start() {
    rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rectTransform) return;
    // From y = -30 the target is -10.
    engine::tween::LocalMoveY(*rectTransform, rectTransform->anchoredPosition().y + 20.0f, 0.8f)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetEase(engine::tween::Ease::Linear);
}

}  // namespace game
