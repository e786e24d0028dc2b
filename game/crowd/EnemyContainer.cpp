/*
 * Keeps the list of a group's unbroken enemies, shows its size on the label and passes a release
 * on to them. Start fills the list, so it must run before TriggerMove has anyone to start. Each
 * broken enemy calls Remove, which shortens the list and rewrites the label.
 */
#include "game/crowd/EnemyContainer.h"

#include <algorithm>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "game/crowd/EnemyBehavior.h"

namespace game {

void EnemyContainer::DeclareFields(engine::FieldList<EnemyContainer>& f) {
    f.Field("text", &EnemyContainer::text);
}

void EnemyContainer::Start() {
    for (EnemyBehavior* enemy : gameObject().GetComponentsInChildren<EnemyBehavior>(false))
        if (enemy->gameObject().activeSelf()) enemyContainer.push_back(enemy);
    WriteCount();
}

void EnemyContainer::WriteCount() {
    if (text) text->text = std::to_string(enemyContainer.size());
}

void EnemyContainer::TriggerMove() {
    if (Trigger) return;
    Trigger = true;
    // Starting an enemy only sets its flag and animation, so the list does not change during this
    // loop.
    for (EnemyBehavior* enemy : enemyContainer)
        if (enemy->gameObject().activeSelf()) enemy->TriggerMove();
}

void EnemyContainer::Remove(EnemyBehavior& enemy) {
    const auto it = std::find(enemyContainer.begin(), enemyContainer.end(), &enemy);
    if (it == enemyContainer.end()) return;  // already counted off: one drop per enemy
    enemyContainer.erase(it);
    WriteCount();
    // The last enemy's departure shrinks the label away over half a second.
    if (enemyContainer.empty() && text) engine::tween::Scale(text->transform(), glm::vec3(0.0f), 0.5f);
}

}  // namespace game
