/*
 * Binds the level record's four members to the field names used by level content, declaring a
 * range of 0 to 1000 for the starting moves.
 */
#include "game/core/LevelItem.h"

#include "engine/physics/Collider.h"

namespace game {

void LevelItem::DeclareFields(engine::FieldList<LevelItem>& f) {
    f.Field("cameraContainer", &LevelItem::cameraContainer);
    f.Field("pointNumber", &LevelItem::pointNumber, engine::Between(0, 1000));
    f.Field("targeContainer", &LevelItem::targeContainer);
    f.Field("GroundContainer", &LevelItem::GroundContainer);
}

}  // namespace game
