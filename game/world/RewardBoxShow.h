#pragma once
// What the reward box shows of its count: a gold heap inside it that rises (eased) with the box's
// fill, so the fill reads from any camera, and bursts of coins and confetti out of the box the
// moment its lid starts to open.
//
//     { "type": "RewardBoxShow", "fillSurface": "Heap", "fillHeight": 1.8, "burst": ["Coins", "Confetti"] }
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class BoxReward;

class RewardBoxShow : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<RewardBoxShow>& f);

    engine::Transform* fillSurface = nullptr;  // a unit-high heap standing on the box's floor
    float fillHeight = 1.8f;                   // its height when the box is full, metres (local)
    std::vector<engine::ParticleSystem*> burst;

    float shownFill() const { return shown_; }  // 0..1
    bool burstPlayed() const { return burstPlayed_; }

    static constexpr float kRiseSeconds = 0.25f;  // the heap closes most of the gap in this time

private:
    void Start() override;
    void Update() override;

    BoxReward* box_ = nullptr;
    engine::Animator* lid_ = nullptr;
    float floorY_ = 0.0f;
    float shown_ = 0.0f;
    bool burstPlayed_ = false;
};

}  // namespace game
