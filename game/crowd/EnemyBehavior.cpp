/*
 * Runs an enemy forward after its release and settles its collision with a person: both break, and
 * the person loses one registration for the reward box. EnemyContainer starts the run through
 * TriggerMove, and Explosion reports back through Remove so that the group's label follows. Start
 * looks up the group and the child objects these steps use.
 */
#include "game/crowd/EnemyBehavior.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/crowd/EnemyContainer.h"
#include "game/crowd/PeopleBehavior.h"

namespace game {

void EnemyBehavior::DeclareFields(engine::FieldList<EnemyBehavior>& f) {
    f.Field("_particleSystem", &EnemyBehavior::_particleSystem);
}

void EnemyBehavior::Start() {
    engine::Transform* parent = transform().parent();
    // The group is looked for on the direct parent only; without one the enemy still breaks but
    // reports to nobody.
    enemyContainer = parent ? parent->gameObject().GetComponent<EnemyContainer>() : nullptr;
    engine::Transform& self = transform();
    // The child order matters: children 0 and 1 are hidden at the break and child 2 is shown in
    // their place. A missing child gives nullptr, which Explosion tolerates.
    breakShow = self.childCount() > 2 ? &self.GetChild(2)->gameObject() : nullptr;
    breakHide1 = self.childCount() > 1 ? &self.GetChild(1)->gameObject() : nullptr;
    breakHide2 = self.childCount() > 0 ? &self.GetChild(0)->gameObject() : nullptr;
    image = breakShow ? breakShow->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    animator = gameObject().GetComponent<engine::Animator>();
    gameManager = GameManager::Instance();
}

void EnemyBehavior::TriggerMove() {
    if (startMove) return;
    startMove = true;
    if (animator) animator->SetBool("Move", true);
}

void EnemyBehavior::Update() {
    if (startMove)
        transform().SetPosition(transform().position() +
                                transform().forward() * engine::GameTime().deltaTime() * kRunSpeed);
}

void EnemyBehavior::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* other = collision.gameObject;
    PeopleBehavior* person = other ? other->GetComponent<PeopleBehavior>() : nullptr;
    if (!person) return;
    if (gameManager) {
        auto& registered = gameManager->peopleFinal;
        const auto it =
            std::find_if(registered.begin(), registered.end(),
                         [other](const engine::Ref<engine::SceneObject>& r) { return r.get() == other; });
        // A broken person can no longer reach the box, so its entry must go, or BoxReward would
        // see one more person left on the way.
        if (it != registered.end()) registered.erase(it);
    }
    Explosion();
    if (_particleSystem) _particleSystem->Play();
    // Breaks the person at once, without the short delay of TriggerExplosion. A person already
    // switched off is skipped.
    if (other->activeSelf()) person->SpillLiquid();
}

void EnemyBehavior::Explosion() {
    if (_particleSystem) _particleSystem->Play();
    // With its collider off, the broken enemy no longer stops the people behind.
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (breakHide1) breakHide1->SetActive(false);
    if (breakHide2) breakHide2->SetActive(false);
    if (breakShow) breakShow->SetActive(true);
    // May be reached more than once in a physics step; Remove ignores an enemy that has already
    // left the group.
    if (enemyContainer) enemyContainer->Remove(*this);
    if (image) {
        engine::Transform& self = transform();
        engine::tween::Fade(*image, 0.0f, 2.0f).OnComplete([&self] { self.SetLocalScale(glm::vec3(0.0f)); });
    }
}

}  // namespace game
