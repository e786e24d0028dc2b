/*
 * Sets the keep flag on the whole object, so its other components stay too.
 */
#include "game/core/DontDestroyBehaviour.h"

#include "engine/core/SceneObject.h"

namespace game {

void DontDestroyBehaviour::Create() {
    gameObject().SetKeepOnSceneLoad(true);
}

}  // namespace game
