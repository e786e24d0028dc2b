#include "game/core/LevelItem.h"

namespace game {

void LevelItem::DeclareFields(engine::FieldList<LevelItem>& f) {
    f.Field("cameraContainer", &LevelItem::cameraContainer);
    f.Field("pointNumber", &LevelItem::pointNumber);
    f.Field("targeContainer", &LevelItem::targeContainer);
    // TODO(physics): f.Field("GroundContainer", ...) once engine/physics defines Collider.
}

}  // namespace game
