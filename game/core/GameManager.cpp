/*
 * Binds the editor-filled members to content names; the people registries, filled during play, are
 * left out, so content files cannot preset them.
 */
#include "game/core/GameManager.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace game {

void GameManager::DeclareFields(engine::FieldList<GameManager>& f) {
    f.Field("ball", &GameManager::ball);
    f.Field("peopleContainer", &GameManager::peopleContainer);
    f.Field("people", &GameManager::people);
    f.Field("liquidImage", &GameManager::liquidImage);
    f.Field("materialPeopleOriginal", &GameManager::materialPeopleOriginal);
}

}  // namespace game
