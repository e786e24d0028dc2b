#include "game/crowd/PeopleMove.h"

#include <limits>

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
    // The pool moves the person to its release point after this: the first walk step measures afresh.
    closest = std::numeric_limits<float>::infinity();
    nearerAt = engine::GameTime().time();
    const glm::vec3 p = transform().position();
    transform().SetPosition({p.x, 0.0f, p.z});
    LevelManager* levels = LevelManager::Instance();
    _curItem = levels ? levels->_currentLevelItem : nullptr;
    SetTarge();
    if (targe) engine::tween::LookAt(transform(), targe->position(), kTurnSeconds);
}

glm::vec3 PeopleMove::SetTarge() {
    const glm::vec3 from = transform().position();
    if (!_curItem || _curItem->targeContainer.empty()) {
        targe = nullptr;  // no level in play: stand still
        return from;
    }
    index = static_cast<int>(_curItem->targeContainer.size()) - 1;
    targe = _curItem->targeContainer[index];
    if (!targe) return from;
    // The target point stands on the ground; it is shared by the whole crowd, so it is written only once.
    targePosition = targe->position();
    if (targePosition.y != 0.0f) {
        targe->SetPosition({targePosition.x, 0.0f, targePosition.z});
        targePosition = targe->position();
    }
    const glm::vec3 towards = targePosition - from;
    distance = glm::length(towards);
    direction = distance > 1e-6f ? towards / distance : glm::vec3(0.0f);
    return from;
}

double PeopleMove::SecondsSinceNearer() const {
    return engine::GameTime().time() - nearerAt;
}

void PeopleMove::FixedUpdate() {
    if (peopleBehaviorSelf && peopleBehaviorSelf->isBreak) return;
    const glm::vec3 from = SetTarge();
    if (!targe) return;
    if (distance < closest - kNearer) {
        closest = distance;
        nearerAt = engine::GameTime().time();
    }
    transform().SetPosition(from + direction * engine::GameTime().deltaTime() * speed);
    transform().LookAt(targePosition);
}

// The step reads this component, the person's transform and its PeopleBehavior, three places on the
// heap per person: the walk lets it ask for them ahead of its turn.
void PeopleMove::ComingUp(bool near) const {
    if (!near) {
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
        return;
    }
    __builtin_prefetch(&transform());
    if (peopleBehaviorSelf) __builtin_prefetch(&peopleBehaviorSelf->isBreak);
}

void PeopleMove::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != "Jump" || !peopleBehaviorSelf) return;
    if (peopleBehaviorSelf->rigidbodySelf)
        peopleBehaviorSelf->rigidbodySelf->SetConstraints(engine::RigidbodyConstraints::None);
    peopleBehaviorSelf->lockY = false;
    if (targe) engine::tween::Jump(transform(), targe->position(), kJumpPower, 1, kJumpSeconds);
}

}  // namespace game
