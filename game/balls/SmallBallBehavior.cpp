/*
 * Binds the one content field, so a content file can supply the water particle system.
 */
#include "game/balls/SmallBallBehavior.h"

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void SmallBallBehavior::DeclareFields(engine::FieldList<SmallBallBehavior>& f) {
    f.Field("_particleWater", &SmallBallBehavior::_particleWater);
}

}  // namespace game
