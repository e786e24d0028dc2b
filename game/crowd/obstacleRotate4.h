#pragma once
// A spinning obstacle: turns at 60 degrees per second about the up axis of its first child.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class obstacleRotate4 : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 60.0f;

private:
    void Start() override;
    void Update() override;

    engine::Transform* aix = nullptr;
};

}  // namespace game
