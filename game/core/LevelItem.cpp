#include "game/core/LevelItem.h"

namespace game {

void LevelItem::DeclareFields(engine::FieldList<LevelItem>& f) {
    f.Field("cameraContainer", &LevelItem::cameraContainer);
    f.Field("pointNumber", &LevelItem::pointNumber);
    f.Field("targeContainer", &LevelItem::targeContainer);
    // TODO(physics): f.Field("GroundContainer", &LevelItem::GroundContainer) once the collider
    // implementation is in the engine library (its type information is needed to resolve the paths).
}

}  // namespace game
