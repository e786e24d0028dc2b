/*
 * Takes the object's rectangle on creation; if the cast gives null, activation starts no slide.
 */
#include "game/ui/LevelUpPos.h"

#include "engine/tween/Tween.h"

namespace game {

void LevelUpPos::Create() {
    rect = dynamic_cast<engine::RectTransform*>(&transform());
}

void LevelUpPos::OnEnable() {
    if (rect) engine::tween::LocalMoveX(*rect, kShownX, kSlideSeconds);
}

}  // namespace game
