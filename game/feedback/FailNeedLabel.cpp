/*
 * Writes the shortfall into the Text beside it each time the component is enabled: a need of 7
 * gives "7 MORE PEOPLE NEEDED", 1 gives the singular form, and 0 empties the text.
 */
#include "game/feedback/FailNeedLabel.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/crowd/Targe.h"

namespace game {

int FailNeedLabel::StillNeeded() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelItem* level = levels ? levels->_currentLevelItem.get() : nullptr;
    if (!level) return 0;
    // The stage in play is the one whose target still needs people; later stages' targets wait.
    int needed = 0;
    // The first match in the order of the returned list wins, so the targets must come in the
    // order their stages are played.
    for (const Targe* target : level->gameObject().GetComponentsInChildren<Targe>())
        if (target->needPeopleNumber() > 0) {
            needed = target->needPeopleNumber();
            break;
        }
    return needed;
}

void FailNeedLabel::OnEnable() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text) return;
    const int needed = StillNeeded();
    text->text = needed > 0
                     ? std::to_string(needed) + (needed == 1 ? " MORE PERSON NEEDED" : " MORE PEOPLE NEEDED")
                     : std::string();
}

}  // namespace game
