#pragma once
// A bouncing trap: flies around the course at 5 units per second and bounces off walls (layers 0 and
// 8), with a small random turn after a bounce off an axis-aligned wall so it does not settle into one
// line. People (layer 9) do not deflect it. It breaks people and bursts balls through its hazard layer.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class TrapBehavior : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<TrapBehavior>& f);

    static constexpr float kSpeed = 5.0f;
    static constexpr float kAxisAlignedTolerance = 0.2f;

    // The rebound target of an animation event; nothing in the game calls these.
    void TrapMove();
    glm::vec3 CreatNewPos();

private:
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    float maxWide = 0.0f;
    float maxHigh = 0.0f;
    float minHigh = 0.0f;
    glm::vec3 reboundDirection{0.0f};
    engine::tween::Tween moveTween;
    engine::Rigidbody* _rig = nullptr;
    float timeMove = 0.0f;
    float speed = 5.0f;
    glm::vec3 lastDir{0.0f};
    float m = 0.0f;
};

}  // namespace game
