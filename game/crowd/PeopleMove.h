#pragma once
// Walks a person in a straight line towards the level's target point (the last entry of the level's
// target list) in every physics step, and launches it in a jump when it enters a volume tagged "Jump".
// The walk writes positions directly; the person's rigid body still collides, which is how the crowd
// piles up against targets, pusher blocks and each other.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class LevelItem;
class PeopleBehavior;

class PeopleMove : public engine::Component {
public:
    PeopleMove() { AskForLookahead(); }
    static void DeclareFields(engine::FieldList<PeopleMove>& f);

    float speed = 4.0f;  // units per second; every activation sets 4

    // Seconds since the person last came nearer the target point (by more than kNearer than ever
    // before since its activation, which starts the count afresh): how long it has been stuck, wherever
    // the course leads and whatever holds it.
    double SecondsSinceNearer() const;

    static constexpr float kWalkSpeed = 4.0f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kJumpPower = 6.0f;
    static constexpr float kJumpSeconds = 2.0f;
    static constexpr float kNearer = 0.1f;

private:
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void ComingUp(bool near) const override;

    // Aims at the level's target point; answers the person's world position it aimed from.
    glm::vec3 SetTarge();

    engine::Transform* targe = nullptr;
    glm::vec3 targePosition{0.0f};  // targe's world position, as SetTarge last read it
    glm::vec3 direction{0.0f};
    float distance = 0.0f;  // from the person to targe, as SetTarge last measured it
    float closest = 0.0f;   // the nearest it has come to targe since its activation
    double nearerAt = 0.0;  // game time it last came nearer
    PeopleBehavior* peopleBehaviorSelf = nullptr;
    engine::Ref<LevelItem> _curItem;
    int index = 0;
};

}  // namespace game
