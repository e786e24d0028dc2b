#include "game/balls/RegisterBalls.h"

namespace game {

void RegisterBallsComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
