/*
 * Runs the gate in stages: the trigger halts the target, starts its pull and sets startCount;
 * Update then raises the move count by one per interval until addNumber is reached and switches
 * the gate off; a delayed Clear collects broken people. Start has to run before any grant, because
 * it finds the point manager and derives the interval. The HUD and the managers are looked up at
 * each use and may be absent.
 */
#include "game/balls/AddPointNumber.h"

#include <algorithm>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/balls/GroundUp.h"
#include "game/balls/PointManager.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/crowd/PeopleBehavior.h"
#include "game/crowd/Targe.h"
#include "game/services/SoundManager.h"
#include "game/ui/StartPanel.h"

namespace game {

void AddPointNumber::DeclareFields(engine::FieldList<AddPointNumber>& f) {
    f.Field("addNumber", &AddPointNumber::addNumber, engine::Between(-1000, 1000));
    f.Field("groundUp", &AddPointNumber::groundUp);
    f.Field("colliderContainer", &AddPointNumber::colliderContainer);
}

void AddPointNumber::Start() {
    pointManager = PointManager::Instance();
    // Spreads the grants over timerAll: 5 moves give an interval of 0.2 s. Zero is kept out of the
    // division, and Update grants nothing for it.
    if (addNumber != 0) timer = timerAll / static_cast<float>(addNumber);
}

void AddPointNumber::OnTriggerEnter(engine::Collider& other) {
    Targe* targe = other.gameObject().GetComponent<Targe>();
    if (!targe) return;

    if (targe->_rigidbody) targe->_rigidbody->SetVelocity(glm::vec3(0.0f));
    targe->isMove = false;
    targe->moveTimer = 0.0f;
    if (auto* collider = targe->gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    startCount = true;

    StartPanel* panel = StartPanel::Panel();
    // Without a panel only the popup is lost; the grants in Update do not depend on it.
    if (addNumber >= 1 && panel && panel->canMoves) {
        engine::tween::Scale(panel->canMoves->transform(), glm::vec3(1.0f), kPopupSeconds)
            .SetEase(engine::tween::Ease::OutBack);
        panel->canMoves->SetActive(true);
        if (panel->addMovesNumber) panel->addMovesNumber->text = "+" + std::to_string(addNumber) + "  MOVES!";
    }

    if (GameManager* game = GameManager::Instance())
        for (const auto& object : game->allPeople)
            if (object)
                if (auto* person = object->GetComponent<PeopleBehavior>())
                    person->ChangeAnimator(false, 1.0f);

    engine::Transform& target = targe->transform();
    // The target may be destroyed before the tween ends, so the callback holds a Ref and tests it.
    // The body turns kinematic only once the pull is complete.
    engine::Ref<Targe> stopped(targe);
    engine::tween::Move(target, transform().position(), kPullSeconds).OnComplete([stopped] {
        if (!stopped) return;
        if (stopped->_rigidbody) stopped->_rigidbody->SetKinematic(true);
        stopped->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    });
    engine::tween::LocalRotate(target, glm::vec3(0.0f), kTurnSeconds);

    for (engine::Collider* barrier : colliderContainer)
        if (barrier) barrier->SetEnabled(false);
    if (groundUp) groundUp->UpGround();
    // A delayed call runs even after the gate has deactivated itself at its last grant.
    Invoke(&AddPointNumber::Clear, kClearDelay);
}

void AddPointNumber::Update() {
    // This also runs down while the gate waits, so the first move comes at the first Update after
    // the trigger. Five moves then fall at about 0, 0.2, 0.4, 0.6 and 0.8 s.
    countTime -= engine::GameTime().deltaTime();
    // Frame times rarely sum to `timer` exactly: a microsecond's tolerance keeps a 0.2 s interval at
    // twelve frames of 1/60 s instead of losing a frame to rounding at every grant.
    constexpr float kCountTolerance = 1e-6f;
    if (countTime > kCountTolerance || !startCount || addNumber == 0 || !pointManager) return;
    // Assigned, not added: the negative time built up while waiting would otherwise release a
    // burst of grants on successive frames.
    countTime = timer;
    pointManager->SetNumberPoint(pointManager->NumberPoint() + 1);
    // The second argument climbs from 1.0 by 0.06 per grant and stays at 1.6 from the eleventh on.
    SoundManager::Play(GameSound::MoveTick, 1.0f + 0.06f * static_cast<float>(std::min(interpolation, 10)));
    if (addNumber >= 1)
        if (StartPanel* panel = StartPanel::Panel())
            if (engine::Text* moves = panel->MoveNumberText())
                engine::tween::PunchScale(moves->transform(), glm::vec3(kPunch), timer, 10, 1.0f);
    interpolation += 1;
    if (interpolation >= addNumber) {
        startCount = false;
        gameObject().SetActive(false);
    }
}

void AddPointNumber::Clear() {
    GameManager* game = GameManager::Instance();
    PoolManager* pool = PoolManager::Instance();
    if (!game || !pool) return;
    // CollectObject must leave allPeople itself unchanged, since this loop is iterating over it.
    for (const auto& object : game->allPeople) {
        if (!object || !object->activeSelf()) continue;
        if (auto* person = object->GetComponent<PeopleBehavior>(); person && person->isBreak)
            pool->CollectObject(object);
    }
}

}  // namespace game
