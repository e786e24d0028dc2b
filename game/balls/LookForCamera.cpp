/*
 * Turns its object by the main camera's axes each frame. When the cached camera is null or
 * inactive, Update only looks it up again and leaves the rotation until the next frame.
 */
#include "game/balls/LookForCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void LookForCamera::GetCamera() {
    _camera = engine::Camera::main();
}

void LookForCamera::Start() {
    GetCamera();
}

void LookForCamera::Update() {
    if (!_camera || !_camera->isActiveAndEnabled()) {
        GetCamera();
        return;
    }
    const engine::Transform& view = _camera->transform();
    transform().LookAt(transform().position() - view.forward(), view.up());
}

}  // namespace game
