#pragma once
// A stage's target: people walk into it and pile up against it; each who reaches it, directly or
// through a counted neighbour, counts once, lowering the number on its label and letting it creep
// forward. At zero the stage is cleared: input pauses, every person is marked between stages, the
// camera moves on to the next stage and the target drives ahead until a move gate stops it.
//
// It is also where a level is lost: while it still needs people, it watches for the moment the player
// has no moves left and nobody is on the way (people standing at this target are not), and then opens
// the failed panel 1.5 s later. People stuck before they reach it (at a wall, an island, a pusher's
// barrier that stays up) count as on the way, so with no moves left it also fails the level once
// nobody has come nearer the target point for kStallSeconds; that fail looks again when it is due,
// and a crowd that moves on by then keeps the level alive.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class Rigidbody;
class TextMesh;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class GameManager;
class PointManager;

class Targe : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<Targe>& f);

    bool isMove = false;  // driving on to the next stage
    glm::vec3 originalRotation{0.0f};
    engine::Collider* _collider = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    float moveTimer = 0.0f;  // remaining time of forward motion; moves while not negative

    // One arrival.
    void Reduce();

    int needPeopleNumber() const { return needPeopleNumber_; }
    // The label that shows how many people it still needs (none in a bare test target).
    const engine::TextMesh* CountLabel() const { return countLabel; }
    // False once a move gate has stopped it (its collider is off): people counted here earlier then pass
    // no more arrivals on to it, so a crowd of the next stage that mixes with them counts at its own
    // target, and this one stays at its gate.
    bool TakesArrivals() const;
    // The fail check is armed: no fail is due.
    bool FailCheckArmed() const { return statrJudge; }

    static constexpr float kDriveSpeed = 3.0f;
    static constexpr float kCreepSpeed = 1.0f;
    static constexpr float kCreepPerArrival = 0.1f;
    static constexpr float kDriveSeconds = 10.0f;
    static constexpr float kInputBackSeconds = 6.0f;
    static constexpr float kFailDelaySeconds = 1.5f;
    // With no moves left, a level where nobody has come nearer the target point for this long is stuck.
    static constexpr float kStallSeconds = 4.0f;
    static constexpr int kMaxNeeded = 1000;

private:
    void Start() override;
    void Update() override;

    void Write();
    bool judgeShow() const;
    bool Stalled() const;
    void judgeMove();
    void ActivePoint();
    void TriggerMove();
    void HideNumber();
    void GiveNewTarge();
    void failPanelShow();
    void StalledFailShow();

    engine::TextMesh* countLabel = nullptr;
    int needPeopleNumber_ = 10;
    PointManager* _pointManager = nullptr;
    GameManager* _gameManger = nullptr;
    float timer = 5.0f;  // from the start of the drive to GiveNewTarge
    float moveDistance = 0.0f;
    bool statrJudge = true;  // the fail check is armed
    // The stage clear runs once: an arrival in the frame between the clear and the drive adds nothing
    // (no second camera switch).
    bool cleared = false;
};

}  // namespace game
