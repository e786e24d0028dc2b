/*
 * Starts a tween that goes on lifting the object after UpGround returns.
 */
#include "game/balls/GroundUp.h"

#include "engine/tween/Tween.h"

namespace game {

void GroundUp::UpGround() {
    engine::tween::LocalMoveY(transform(), kRaisedHeight, kRaiseSeconds);
}

}  // namespace game
