/*
 * Runs one person through its pooled life: OnEnable clears what the previous use left, contacts
 * and triggers change its state, and a break ends with the return to the pool. Touching a target,
 * or a neighbour already counted there, leads to ArriveAt; Update then lists the person in
 * GameManager::peopleTouched and measures its progress once a second. A break passes from
 * TriggerExplosion through SpillLiquid and SpillLiquidTwo to the fade, with breaking, isBreak and
 * use keeping its steps from running twice or reaching into a later use.
 */
#include "game/crowd/PeopleBehavior.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/PoolManager.h"
#include "game/crowd/BoxReward.h"
#include "game/crowd/DyeDoor.h"
#include "game/crowd/PeopleEnterNew.h"
#include "game/crowd/PeopleMove.h"
#include "game/crowd/PushBehavior.h"
#include "game/crowd/Targe.h"
#include "game/services/SoundManager.h"
#include "game/services/VibratorManager.h"

namespace game {

namespace {
constexpr float kProgressCheckSeconds = 1.0f;
// A person walking at 4 units per second straight along z covers about 4 between checks, so half
// that pace or less counts as stuck.
constexpr float kProgressNeeded = 2.0f;
constexpr float kGrowthPerStage = 0.1f;
constexpr float kSplashFadeSeconds = 2.0f;
constexpr float kEntranceGrowSeconds = 0.5f;
}  // namespace

void PeopleBehavior::DeclareFields(engine::FieldList<PeopleBehavior>& f) {
    f.Field("newScence", &PeopleBehavior::newScence);
    f.Field("_particleSystem", &PeopleBehavior::_particleSystem);
    f.Field("_particleLevelUp", &PeopleBehavior::_particleLevelUp);
}

engine::MeshRenderer* PeopleBehavior::FirstMeshRenderer() const {
    return gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

void PeopleBehavior::Create() {
    // Kept so that OnEnable can undo the recolouring a dye door gave this person in an earlier
    // use.
    if (engine::MeshRenderer* body = FirstMeshRenderer()) material = body->sharedMaterial();
    rigidbodySelf = gameObject().GetComponent<engine::Rigidbody>();
    _collider = gameObject().GetComponent<engine::Collider>();
    _moneyManager = MoneyManager::Instance();
    animator = gameObject().GetComponent<engine::Animator>();
}

void PeopleBehavior::Start() {
    engine::Transform& self = transform();
    // The parts are found by child position. A template with fewer children leaves the missing
    // ones null, and the later steps skip them.
    breakShow = self.childCount() > 2 ? &self.GetChild(2)->gameObject() : nullptr;
    breakHide1 = self.childCount() > 1 ? &self.GetChild(1)->gameObject() : nullptr;
    breakHide2 = self.childCount() > 0 ? &self.GetChild(0)->gameObject() : nullptr;
    if (breakShow) breakShow->SetActive(false);
    image = breakShow ? breakShow->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    _gameManager = GameManager::Instance();
    if (_gameManager) liquidImage = &_gameManager->liquidImage;
}

void PeopleBehavior::OnEnable() {
    // Stepping the count makes a fade callback from an earlier break see a different use and do
    // nothing.
    ++use;
    if (GameManager* game = GameManager::Instance()) ++game->peopleActivations;
    breaking = false;
    posZ = transform().position().z;
    if (_particleSystem) _particleSystem->transform().SetLocalScale(glm::vec3(1.0f));
    if (_collider) _collider->SetEnabled(true);
    newScence = isEnter = isBreak = false;
    lockY = true;
    isBlocked = false;
    pushBehavior = nullptr;
    if (image) {
        engine::tween::Kill(*image);  // a fade left over from this object's previous use
        engine::tween::Fade(*image, 1.0f, engine::GameTime().deltaTime());
    }
    // The fade killed above is what would have put the body back: a person handed out again in the
    // middle of its splash must come back whole, not as an invisible walker.
    if (breakShow) breakShow->SetActive(false);
    if (breakHide1) breakHide1->SetActive(true);
    if (breakHide2) breakHide2->SetActive(true);
    // TriggerExplosion left the body kinematic, so a reused person has to be switched back before
    // physics moves it again.
    if (rigidbodySelf) {
        rigidbodySelf->SetVelocity(glm::vec3(0.0f));
        rigidbodySelf->SetKinematic(false);
    }
    // touchedSlot is not reset: if the list still holds this person there, ListedIn finds it and
    // Update adds no second entry.
    touchTarge = nullptr;
    if (engine::MeshRenderer* body = FirstMeshRenderer()) body->SetSharedMaterial(material);
    // People handed out later in the level start as large as walkers who have already grown at the
    // entrances. With a cameraNumber of 3 and one camera left in the container, index is 2 and the
    // scale 1.2.
    if (CameraManager* cameras = CameraManager::Instance())
        index = cameras->cameraNumber - static_cast<int>(cameras->cameraContainer().size());
    transform().SetLocalScale(glm::vec3(1.0f) * (static_cast<float>(index) * kGrowthPerStage + 1.0f));
}

void PeopleBehavior::Update() {
    timer -= engine::GameTime().deltaTime();
    if (lockY) {
        const glm::vec3 local = transform().localPosition();
        transform().SetLocalPosition({local.x, kLockedHeight, local.z});
    }
    // Arrival only sets touchTarge; the listing happens here, once, and the slot is recorded
    // before the push so that it equals the new entry's position.
    if (touchTarge && _gameManager) {
        auto& touched = _gameManager->peopleTouched;
        if (!ListedIn(touched)) {
            ChangeAnimator(true, 0.0f);
            touchedSlot = touched.size();
            touched.push_back(this);
        }
    }
    if (timer > 0) return;

    // Progress check: a person that made no more than 2 units along z in the last second is stuck.
    timer = kProgressCheckSeconds;
    const float z = transform().position().z;
    const float d = std::abs(posZ - z);
    // From z 10, reaching 12 gives exactly 2 and still counts as blocked, while 13 frees the
    // person. Falling back to 7 also frees it, since the distance is absolute, but its velocity is
    // cleared.
    if (d - kProgressNeeded > 0) {
        if (isBlocked) isBlocked = false;
        if (z < posZ && rigidbodySelf) rigidbodySelf->SetVelocity(glm::vec3(0.0f));
    } else {
        isBlocked = true;
    }
    posZ = z;
}

void PeopleBehavior::OnCollisionEnter(const engine::Collision& collision) {
    if (rigidbodySelf) rigidbodySelf->SetVelocity(glm::vec3(0.0f));
    engine::SceneObject* other = collision.gameObject;
    if (!other) return;

    // Most contacts in a crowd are with other people, who carry nothing else to react to.
    if (PeopleBehavior* neighbour = other->GetComponent<PeopleBehavior>()) {
        // Someone already counted, or between stages, takes neither a target nor a pusher from a
        // neighbour.
        if (isEnter || newScence) return;
        // Arrival spreads through the pile: a person who cannot reach the target itself is counted
        // by touching someone who was. Each newly counted person can pass it on in turn, as long
        // as the target still takes arrivals.
        if (neighbour->isEnter && neighbour->touchTarge && neighbour->touchTarge->TakesArrivals())
            ArriveAt(*neighbour->touchTarge);
        // Pushing spreads the same way, and addPeople ignores a person the block has already
        // counted.
        if (neighbour->pushBehavior) {
            pushBehavior = neighbour->pushBehavior;
            pushBehavior->addPeople(this);
        }
        return;
    }

    if (other->layer() == kHazardLayer && !isEnter) TriggerExplosion();

    if (other->GetComponent<BoxReward>()) {
        // The splash is doubled for the reward box only; OnEnable sets it back to 1 for the next
        // use.
        if (_particleSystem) _particleSystem->transform().SetLocalScale(glm::vec3(2.0f));
        TriggerExplosion();
    }

    if (Targe* targe = other->GetComponent<Targe>(); targe && !isEnter && !newScence) ArriveAt(*targe);
}

// isEnter and touchTarge must be set before Reduce. When this arrival brings the count to zero,
// Reduce goes on to clear touchTarge and set newScence for the people in allPeople, and setting
// them afterwards would tie this person to the finished target again.
void PeopleBehavior::ArriveAt(Targe& targe) {
    isEnter = true;
    touchTarge = &targe;
    ChangeAnimator(true, 0.0f);
    touchTarge->Reduce();
    AddMoney();
}

void PeopleBehavior::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<PeopleEnterNew>()) {
        // Clearing isEnter and newScence lets the person be counted at the next target; until then
        // both block ArriveAt. Hazards can break it again as well.
        isEnter = false;
        if (rigidbodySelf) {
            rigidbodySelf->SetVelocity(glm::vec3(0.0f));
            rigidbodySelf->SetKinematic(false);
        }
        isBlocked = false;
        newScence = false;
        pushBehavior = nullptr;
        // Growth builds on the present size, so a person at 1.1 goes to 1.2.
        engine::tween::Scale(transform(), transform().localScale() + glm::vec3(kGrowthPerStage),
                             kEntranceGrowSeconds);
    }
    if (other.gameObject().GetComponent<DyeDoor>() && _particleLevelUp) _particleLevelUp->Play();
}

void PeopleBehavior::ChangeAnimator(bool pushBool, float /*n*/) {
    if (animator) animator->SetBool(pushString, pushBool);
}

PeopleMove* PeopleBehavior::GetSpeed() const {
    return gameObject().GetComponent<PeopleMove>();
}

void PeopleBehavior::AddMoney() {
    if (_moneyManager) _moneyManager->AddMoney(transform().position());
}

// Freezes the body and picks the splash sprite now, but breaks a frame's time later through
// SpillLiquid. In between, breaking is set while isBreak is not, so PeopleMove still walks the
// person.
void PeopleBehavior::TriggerExplosion() {
    // One break at a time: a second breaking contact before the first one lands adds nothing.
    if (breaking || isBreak) return;
    breaking = true;
    if (rigidbodySelf) rigidbodySelf->SetKinematic(true);
    if (image && liquidImage && liquidImage->size() >= 3)
        image->sprite = (*liquidImage)[engine::Rng().Range(0, 3)];
    Invoke(&PeopleBehavior::SpillLiquid, engine::GameTime().deltaTime());
}

void PeopleBehavior::SpillLiquid() {
    // Callers may break a person directly, so a delayed call from TriggerExplosion can find the
    // work already done.
    if (isBreak) return;
    VibratorManager::Trigger(engine::HapticKind::Selection);
    SoundManager::Play(GameSound::PersonBreak);
    if (_particleSystem) _particleSystem->Play();
    SpillLiquidTwo();
}

void PeopleBehavior::SpillLiquidTwo() {
    if (isBreak) return;
    // Set here too, because a direct SpillLiquid call never went through TriggerExplosion.
    breaking = true;
    isBreak = true;
    // With the collider off, the splash meets no further hazards, targets or neighbours while it
    // fades.
    if (_collider) _collider->SetEnabled(false);
    if (breakHide1) breakHide1->SetActive(false);
    if (breakHide2) breakHide2->SetActive(false);
    if (breakShow) breakShow->SetActive(true);
    FadeSplashAndCollect();
}

void PeopleBehavior::FadeSplashAndCollect() {
    // If the break happened in use 4 and the pool hands the person out again, use becomes 5 and
    // finish leaves the new walker untouched. The Ref covers a component destroyed during the
    // fade.
    const std::uint32_t brokenUse = use;
    auto finish = [self = engine::Ref<PeopleBehavior>(this), brokenUse] {
        // The pool may have handed this object out again since the break: leave that new use alone.
        if (!self || self->use != brokenUse) return;
        // At zero scale the body parts switched back on below do not show; OnEnable gives the
        // person its size again.
        self->transform().SetLocalScale(glm::vec3(0.0f));
        if (self->rigidbodySelf) {
            self->rigidbodySelf->SetConstraints(engine::RigidbodyConstraints::None);
            self->rigidbodySelf->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        }
        if (PoolManager* pool = PoolManager::Instance()) pool->CollectObject(&self->gameObject());
        if (self->breakHide1) self->breakHide1->SetActive(true);
        if (self->breakHide2) self->breakHide2->SetActive(true);
        if (self->breakShow) self->breakShow->SetActive(false);
    };
    // finish runs on both paths, so a person without a splash sprite still returns to the pool,
    // only without the delay.
    if (image)
        engine::tween::Fade(*image, 0.0f, kSplashFadeSeconds).OnComplete(finish);
    else
        finish();  // no splash to fade
}

}  // namespace game
