#pragma once
// A move gate: where a stage's target, driving on after its stage was cleared, enters the gate's
// volume, the gate stops it and pulls it onto itself, shows "+N  MOVES!" on the HUD and grants N moves
// one at a time over a second. It also switches its barrier colliders off, raises its ground piece,
// and half a second later returns the people who spilled on hazards to the pool.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class GroundUp;
class PointManager;

class AddPointNumber : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<AddPointNumber>& f);

    bool granting() const { return startCount; }
    int granted() const { return interpolation; }

    static constexpr float kPullSeconds = 0.5f;
    static constexpr float kTurnSeconds = 0.3f;
    // The moves this gate grants (read by the content check).
    int AddNumber() const { return addNumber; }

    static constexpr float kPopupSeconds = 0.3f;
    static constexpr float kPunch = 0.4f;
    static constexpr float kClearDelay = 0.5f;

private:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Clear();

    PointManager* pointManager = nullptr;
    int interpolation = 0;
    int addNumber = 0;
    const float timerAll = 1.0f;
    float timer = 0.0f;
    float countTime = 0.0f;
    GroundUp* groundUp = nullptr;
    bool startCount = false;
    std::vector<engine::Collider*> colliderContainer;
};

}  // namespace game
