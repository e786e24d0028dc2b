#pragma once
// The wall probes of a ball: every frame four short rays from the ball's centre along world +x, -x, -z
// and +z. A ray whose nearest hit is a wall (layer 8 or 11) marks that side blocked in the ball's
// BallBehavior flags, which its movement obeys, and, when the opposite side is free, pushes the ball
// away from the wall at 2 units per second. Reach grows with the ball's size, so a ball inflating in a
// lane meets both lane walls and stops growing.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace game {

class BallBehavior;

class BallControll : public engine::Component {
public:
    static constexpr int kWallLayerA = 8;
    static constexpr int kWallLayerB = 11;
    static constexpr float kPushSpeed = 2.0f;

private:
    void OnEnable() override;
    void Update() override;

    bool DetectedRight();
    bool DetectedLeft();
    bool DetectedDown();
    bool DetectedForward();
    bool Probe(const glm::vec3& direction, float maxDistance);

    engine::RaycastHit hit;
    engine::Ray ray;
    float longer = 0.0f;
    BallBehavior* _ballBehavior = nullptr;
    const glm::vec3 dirLeft{-10.0f, 0.0f, 0.0f};
    const glm::vec3 dirRight{10.0f, 0.0f, 0.0f};
    const glm::vec3 dirBack{0.0f, 0.0f, -10.0f};
    const glm::vec3 dirForward{0.0f, 0.0f, 10.0f};
};

}  // namespace game
