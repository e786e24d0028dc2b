#include "game/crowd/PeopleMove.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/crowd/PeopleBehavior.h"

namespace game {

void PeopleMove::DeclareFields(engine::FieldList<PeopleMove>& f) {
    f.Field("speed", &PeopleMove::speed);
}

void PeopleMove::Start() {
    peopleBehaviorSelf = gameObject().GetComponent<PeopleBehavior>();
}

void PeopleMove::OnEnable() {
    speed = kWalkSpeed;
    const glm::vec3 p = transform().position();
    transform().SetPosition({p.x, 0.0f, p.z});
    LevelManager* levels = LevelManager::Instance();
    _curItem = levels ? levels->_currentLevelItem : nullptr;
    SetTarge();
    if (targe) engine::tween::LookAt(transform(), targe->position(), kTurnSeconds);
}

void PeopleMove::SetTarge() {
    if (!_curItem || _curItem->targeContainer.empty()) {
        targe = nullptr;  // no level in play: stand still
        return;
    }
    index = static_cast<int>(_curItem->targeContainer.size()) - 1;
    targe = _curItem->targeContainer[index];
    if (!targe) return;
    // The target point stands on the ground; it is shared by the whole crowd, so it is written only once.
    if (const glm::vec3 t = targe->position(); t.y != 0.0f) targe->SetPosition({t.x, 0.0f, t.z});
    const glm::vec3 towards = targe->position() - transform().position();
    const float length = glm::length(towards);
    direction = length > 1e-6f ? towards / length : glm::vec3(0.0f);
}

void PeopleMove::FixedUpdate() {
    if (peopleBehaviorSelf && peopleBehaviorSelf->isBreak) return;
    SetTarge();
    if (!targe) return;
    transform().SetPosition(transform().position() + direction * engine::GameTime().deltaTime() * speed);
    transform().LookAt(targe->position());
}

void PeopleMove::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != "Jump" || !peopleBehaviorSelf) return;
    if (peopleBehaviorSelf->rigidbodySelf)
        peopleBehaviorSelf->rigidbodySelf->SetConstraints(engine::RigidbodyConstraints::None);
    peopleBehaviorSelf->lockY = false;
    if (targe) engine::tween::Jump(transform(), targe->position(), kJumpPower, 1, kJumpSeconds);
}

}  // namespace game
