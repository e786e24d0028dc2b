/*
 * Ties each ball component type to the name by which content files refer to it, in one call on the
 * registry the caller passes in.
 */
#include "game/balls/RegisterBalls.h"

#include "game/balls/AddPointNumber.h"
#include "game/balls/Arrow.h"
#include "game/balls/BallBehavior.h"
#include "game/balls/BallControll.h"
#include "game/balls/BallCountPlacement.h"
#include "game/balls/GroundUp.h"
#include "game/balls/HandFollow.h"
#include "game/balls/LookForCamera.h"
#include "game/balls/PointManager.h"
#include "game/balls/SmallBallBehavior.h"

namespace game {

void RegisterBallsComponents(engine::ComponentRegistry& registry) {
    // The strings are the link to content, so changing one means changing the files that use it. A
    // new component type needs its own line here.
    registry.Register<PointManager>("PointManager");
    registry.Register<BallBehavior>("BallBehavior");
    registry.Register<BallControll>("BallControll");
    registry.Register<BallCountPlacement>("BallCountPlacement");
    registry.Register<AddPointNumber>("AddPointNumber");
    registry.Register<GroundUp>("GroundUp");
    registry.Register<HandFollow>("HandFollow");
    registry.Register<Arrow>("Arrow");
    registry.Register<LookForCamera>("LookForCamera");
    registry.Register<SmallBallBehavior>("SmallBallBehavior");
}

}  // namespace game
