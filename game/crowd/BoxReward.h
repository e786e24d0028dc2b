#pragma once
// The reward box at the end of the course: each person registered at a dye door that runs into it is
// counted, fills the box's colour a little more and makes it bounce. When every expected person has
// arrived the box opens, pays a random bonus and completes the level; when at most one registered
// person is left on the way, the level completes without the box opening.
//
// The box expects GameManager::number, the registrations counted when the last target hands over; a
// level whose dye doors the crowd passes after that moment expects nobody, and its box opens at the
// first judgement.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Material;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class GameManager;
class PoolManager;

class BoxReward : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<BoxReward>& f);

    // 10 x arrived / expected: 0 empty, 10 every expected person has arrived.
    float CountMaterialNeedNumber() const;

    int peopleNumber() const { return peopleNumber_; }
    int expected() const { return finalNumber; }  // -2 until the first arrival
    bool isStart() const { return isStart_; }

    static constexpr int kPeopleLayer = 9;
    static constexpr float kJudgeSeconds = 5.0f;
    static constexpr int kBonusMin = 10;
    static constexpr int kBonusMaxExclusive = 30;

private:
    void Create() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Judege();
    bool Win();  // false when the level is already lost
    void Dye();
    void BoxAnimator();
    void OpenBox();
    void AddMoeny();
    void Completed();

    PoolManager* _poolManager = nullptr;
    GameManager* gameManager = nullptr;
    int finalNumber = -2;
    int peopleNumber_ = 0;
    engine::Material* materialChild1 = nullptr;
    engine::Material* materialChild2 = nullptr;
    engine::tween::Tween tween;
    bool isStart_ = false;
    engine::Animator* animator = nullptr;
    float timer = kJudgeSeconds;
};

}  // namespace game
