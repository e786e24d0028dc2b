/*
 * Enters ten component classes of the game core in the engine's component registry, each under a
 * string that equals its class name. RegisterCoreComponents keeps no state of its own: it works on
 * the registry it is given, so a class without a line here is not entered by this function.
 */
#include "game/core/RegisterCore.h"

#include "game/core/AnimationManager.h"
#include "game/core/CameraManager.h"
#include "game/core/DontDestroyBehaviour.h"
#include "game/core/GameManager.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/core/LoadingPanel.h"
#include "game/core/MoneyManager.h"
#include "game/core/PoolManager.h"
#include "game/core/ScreenShot.h"

namespace game {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameManager>("GameManager");
    registry.Register<LevelManager>("LevelManager");
    registry.Register<LevelItem>("LevelItem");
    registry.Register<MoneyManager>("MoneyManager");
    registry.Register<PoolManager>("PoolManager");
    registry.Register<CameraManager>("CameraManager");
    registry.Register<AnimationManager>("AnimationManager");
    registry.Register<DontDestroyBehaviour>("DontDestroyBehaviour");
    registry.Register<LoadingPanel>("LoadingPanel");
    registry.Register<ScreenShot>("ScreenShot");
}

}  // namespace game
