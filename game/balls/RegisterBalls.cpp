#include "game/balls/RegisterBalls.h"

#include "game/balls/AddPointNumber.h"
#include "game/balls/BallBehavior.h"
#include "game/balls/BallControll.h"
#include "game/balls/GroundUp.h"
#include "game/balls/PointManager.h"

namespace game {

void RegisterBallsComponents(engine::ComponentRegistry& registry) {
    registry.Register<PointManager>("PointManager");
    registry.Register<BallBehavior>("BallBehavior");
    registry.Register<BallControll>("BallControll");
    registry.Register<AddPointNumber>("AddPointNumber");
    registry.Register<GroundUp>("GroundUp");
}

}  // namespace game
