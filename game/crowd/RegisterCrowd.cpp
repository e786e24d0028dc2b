/*
 * Fills the engine's component registry with the crowd's component types, pairing each class with
 * a text name.
 */
#include "game/crowd/RegisterCrowd.h"

#include "game/crowd/BoxReward.h"
#include "game/crowd/DyeDoor.h"
#include "game/crowd/EnemyBehavior.h"
#include "game/crowd/EnemyContainer.h"
#include "game/crowd/HappyTrigger.h"
#include "game/crowd/PeopleBehavior.h"
#include "game/crowd/PeopleEnterNew.h"
#include "game/crowd/PeopleMove.h"
#include "game/crowd/PushBehavior.h"
#include "game/crowd/Targe.h"
#include "game/crowd/TrapBehavior.h"
#include "game/crowd/TrapTwo.h"
#include "game/crowd/obstacleRotate4.h"
#include "game/crowd/obstacleRotation.h"

namespace game {

// The name is a plain literal, separate from the template argument, so renaming a class leaves the
// old name registered until the literal is changed as well. A new component needs its header
// included above, because Register is instantiated on the class, and its own line here.
void RegisterCrowdComponents(engine::ComponentRegistry& registry) {
    registry.Register<PeopleBehavior>("PeopleBehavior");
    registry.Register<PeopleMove>("PeopleMove");
    registry.Register<PushBehavior>("PushBehavior");
    registry.Register<HappyTrigger>("HappyTrigger");
    registry.Register<PeopleEnterNew>("PeopleEnterNew");
    registry.Register<Targe>("Targe");
    registry.Register<EnemyContainer>("EnemyContainer");
    registry.Register<EnemyBehavior>("EnemyBehavior");
    registry.Register<DyeDoor>("DyeDoor");
    registry.Register<BoxReward>("BoxReward");
    registry.Register<TrapBehavior>("TrapBehavior");
    registry.Register<TrapTwo>("TrapTwo");
    registry.Register<obstacleRotate4>("obstacleRotate4");
    registry.Register<obstacleRotation>("obstacleRotation");
}

}  // namespace game
