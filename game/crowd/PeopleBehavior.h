#pragma once
// One member of the crowd a ball releases. Owns the person's state (counted at a target, stuck,
// between stages, broken), reacts to what it touches (hazards, targets, other people, reward boxes,
// stage entrances, dye doors), credits money when it arrives, and, when it breaks, plays the splash
// and returns itself to the pool.
//
// Children of a person template: 0 and 1 body parts hidden while the person breaks, 2 the splash
// (holding the sprite that fades). The root carries this component, PeopleMove, a rigid body, a
// collider, an animator with the boolean "Push", and lies on layer 9.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class Material;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class SceneObject;
class Sprite;
class SpriteRenderer;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class GameManager;
class MoneyManager;
class PeopleMove;
class PushBehavior;
class Targe;

class PeopleBehavior : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<PeopleBehavior>& f);

    engine::Rigidbody* rigidbodySelf = nullptr;
    bool isEnter = false;         // counted at a target (directly or through a neighbour); hazards spare it
    bool isBreak = false;         // broken and splashing; the walk stops
    Targe* touchTarge = nullptr;  // the target this person pushes against
    engine::ParticleSystem* _particleSystem = nullptr;   // editor: the splash effect
    engine::ParticleSystem* _particleLevelUp = nullptr;  // editor: played at a dye door
    bool lockY = true;                     // pins the local height at 0.3 every frame; a jump clears it
    bool isBlocked = false;                // moved no more than 2 units along z in the last progress check
    PushBehavior* pushBehavior = nullptr;  // the pusher block this person helps to push

    bool NewScence() const { return newScence; }
    void SetNewScence(bool value) { newScence = value; }

    // Whether this person stands in `touched` (GameManager::peopleTouched), at once: only a person adds
    // itself there, and the list is only ever cleared as a whole, so it stands where it put itself.
    bool ListedIn(const std::vector<PeopleBehavior*>& touched) const {
        return touchedSlot < touched.size() && touched[touchedSlot] == this;
    }

    // Sets the animator's "Push"; `n` has no effect.
    void ChangeAnimator(bool pushBool, float n);
    PeopleMove* GetSpeed() const;
    // Breaks the person at once.
    void SpillLiquid();

    static constexpr int kPeopleLayer = 9;
    static constexpr int kHazardLayer = 10;
    static constexpr float kLockedHeight = 0.3f;

private:
    void Create() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ArriveAt(Targe& targe);
    void TriggerExplosion();
    void AddMoney();
    void SpillLiquidTwo();
    void FadeSplashAndCollect();
    engine::MeshRenderer* FirstMeshRenderer() const;

    engine::Animator* animator = nullptr;
    engine::SceneObject* breakShow = nullptr;
    engine::SceneObject* breakHide1 = nullptr;
    engine::SceneObject* breakHide2 = nullptr;
    engine::SpriteRenderer* image = nullptr;
    GameManager* _gameManager = nullptr;
    engine::Collider* _collider = nullptr;
    const std::vector<const engine::Sprite*>* liquidImage = nullptr;  // GameManager's own list
    engine::Material* material = nullptr;
    MoneyManager* _moneyManager = nullptr;
    bool newScence = false;  // between stages: counts nowhere
    float timer = 1.0f;
    float posZ = 0.0f;
    int index = 0;
    // Counts activations, so a break's fade that completes after the pool has handed this object out
    // again leaves the new use alone.
    std::uint32_t use = 0;
    // The break under way: a second breaking contact before the collider goes off adds nothing.
    bool breaking = false;
    size_t touchedSlot = SIZE_MAX;  // where it last added itself to GameManager::peopleTouched
    static inline const std::string pushString = "Push";
};

}  // namespace game
