/*
 * Compares the current level with the last one seen on each update, so the component lookup runs
 * only on a change; having no level counts as a change too.
 */
#include "game/world/ThemeFallback.h"

#include "engine/core/SceneObject.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/world/CourseTheme.h"

namespace game {

void ThemeFallback::Update() {
    const LevelManager* levels = LevelManager::Instance();
    LevelItem* level = levels ? levels->_currentLevelItem.get() : nullptr;
    if (level == seen_) return;
    seen_ = level;
    if (level && !level->gameObject().GetComponent<CourseTheme>())
        level->gameObject().AddComponent<CourseTheme>();
}

}  // namespace game
