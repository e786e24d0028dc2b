#pragma once
// A billboard: every frame its object faces back along the main camera's view, with the camera's up.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace game {

class LookForCamera : public engine::Component {
public:
    void GetCamera();

private:
    void Start() override;
    void Update() override;

    engine::Camera* _camera = nullptr;
};

}  // namespace game
