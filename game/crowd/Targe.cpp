/*
 * Counts arriving people down to zero, then hands the crowd on to the next stage. Reduce takes
 * each arrival and judgeMove acts once on zero: it releases the crowd, and delayed calls drive the
 * target away, hide its label, empty the touched list and set startBool again. Meanwhile Update
 * moves the target and, once the points have run out with people still needed, looks for a lost
 * level.
 */
#include "game/crowd/Targe.h"

#include <algorithm>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "game/balls/PointManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaturatingAdd.h"
#include "game/crowd/PeopleBehavior.h"
#include "game/crowd/PeopleMove.h"
#include "game/services/SoundManager.h"
#include "game/ui/StartPanel.h"

namespace game {

void Targe::DeclareFields(engine::FieldList<Targe>& f) {
    f.Field("countLabel", &Targe::countLabel);
    f.Field("needPeopleNumber", &Targe::needPeopleNumber_, engine::AtLeast(0));
    f.Field("_rigidbody", &Targe::_rigidbody);
    f.Field("timer", &Targe::timer, engine::AtLeast(0).AtMost(3600));
    f.Field("moveTimer", &Targe::moveTimer);
}

void Targe::Start() {
    _pointManager = PointManager::Instance();
    _collider = gameObject().GetComponent<engine::Collider>();
    _gameManger = GameManager::Instance();
    originalRotation = transform().eulerAngles();
    moveDistance = needPeopleNumber_ == 0 ? 0.0f : static_cast<float>(3 / needPeopleNumber_);
    Write();
}

void Targe::Write() {
    if (countLabel) countLabel->text = std::to_string(needPeopleNumber_);
}

void Targe::Update() {
    const float dt = engine::GameTime().deltaTime();
    // One timer serves both movements: arrivals add creeping time to it, and TriggerMove
    // overwrites it with the length of the drive. Below zero the target rests.
    if (moveTimer >= 0) {
        moveTimer -= dt;
        transform().SetPosition(transform().position() +
                                transform().forward() * dt * (isMove ? kDriveSpeed : kCreepSpeed));
    }
    // Clearing statrJudge along with each delayed call keeps later frames from scheduling the same
    // failure again.
    if (_pointManager && _pointManager->NumberPoint() <= 0 && statrJudge && needPeopleNumber_ >= 1) {
        if (!judgeShow()) {
            Invoke(&Targe::failPanelShow, kFailDelaySeconds);
            statrJudge = false;
        } else if (Stalled()) {
            Invoke(&Targe::StalledFailShow, kFailDelaySeconds);
            statrJudge = false;
        }
    }
}

// Tells whether anyone may still arrive. A person is written off only when both listed as touching
// and blocked, so with two such people and a third listed but still moving the answer is true.
// Inactive objects are passed over.
bool Targe::judgeShow() const {
    if (!_gameManger) return false;
    const auto& touched = _gameManger->peopleTouched;
    for (const auto& object : _gameManger->allPeople) {
        if (!object || !object->activeSelf()) continue;
        PeopleBehavior* person = object->GetComponent<PeopleBehavior>();
        if (!person) continue;
        if (person->ListedIn(touched) && person->isBlocked) continue;
        return true;  // still on the way
    }
    return false;
}

// True only when every active walker has gone at least kStallSeconds without coming nearer; a
// single recent step forward makes it false.
bool Targe::Stalled() const {
    // Whatever holds them (a wall, an island, a pusher's barrier), people who have come no nearer the
    // target point for a while will not get here; one still walking, however slowly, may.
    if (!_gameManger) return false;
    for (const auto& object : _gameManger->allPeople) {
        if (!object || !object->activeSelf()) continue;
        const PeopleMove* walk = object->GetComponent<PeopleMove>();
        if (walk && walk->SecondsSinceNearer() < kStallSeconds) return false;
    }
    return true;
}

// Asked when arrival would spread through a neighbour, where no contact with this collider is
// involved. A target without a collider accepts.
bool Targe::TakesArrivals() const {
    return !_collider || _collider->enabled();
}

void Targe::Reduce() {
    moveTimer += kCreepPerArrival;
    // The count stops at 0, so a target set to 0 clears at its first arrival just as one set to 1
    // does.
    needPeopleNumber_ = std::clamp(SaturatingAdd(needPeopleNumber_, -1), 0, kMaxNeeded);
    SoundManager::Play(GameSound::Counted);
    judgeMove();
    Write();
}

void Targe::judgeMove() {
    // Further arrivals can come at zero before TriggerMove sets isMove; cleared keeps them from
    // starting the handover twice.
    if (needPeopleNumber_ != 0 || isMove || cleared) return;
    cleared = true;
    SoundManager::Play(GameSound::StageClear);
    if (_pointManager) _pointManager->startBool = false;
    Invoke(&Targe::ActivePoint, kInputBackSeconds);
    if (_gameManger) {
        for (const auto& object : _gameManger->allPeople) {
            if (!object) continue;
            PeopleBehavior* person = object->GetComponent<PeopleBehavior>();
            if (!person) continue;
            if (person->touchTarge) person->ChangeAnimator(true, 2.0f);
            // Without a touchTarge, Update does not list these people again after GiveNewTarge
            // empties the list, and newScence keeps them from being counted until a stage entrance
            // or a new activation resets it.
            person->touchTarge = nullptr;
            person->SetNewScence(true);
        }
    }
    Invoke(&Targe::TriggerMove, engine::GameTime().deltaTime());
}

void Targe::TriggerMove() {
    isMove = true;
    moveTimer = kDriveSeconds;
    if (!gameObject().GetComponent<engine::Rigidbody>()) {
        _rigidbody = gameObject().AddComponent<engine::Rigidbody>();
        // Kinematic, because Update moves the target by writing its position.
        _rigidbody->SetKinematic(true);
    }
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ChangeCamera();
    // The label starts shrinking after 1 second and is gone at about 1.5.
    Invoke(&Targe::HideNumber, 1.0f);
    Invoke(&Targe::GiveNewTarge, timer);
}

void Targe::HideNumber() {
    if (countLabel) engine::tween::Scale(countLabel->transform(), glm::vec3(0.0f), 0.5f);
}

void Targe::GiveNewTarge() {
    if (!_gameManger) return;
    // Emptying the list makes every recorded slot fall outside it, so ListedIn turns false for
    // everyone at once.
    _gameManger->peopleTouched.clear();
    _gameManger->GetNumber();
}

void Targe::ActivePoint() {
    if (StartPanel* panel = StartPanel::Panel(); panel && panel->canMoves) {
        engine::SceneObject* canMoves = panel->canMoves;
        engine::tween::Scale(canMoves->transform(), glm::vec3(0.0f), 0.3f).OnComplete([canMoves] {
            canMoves->SetActive(false);
        });
    }
    // Set even when there is no panel to hide, since judgeMove switched it off regardless.
    if (PointManager* points = PointManager::Instance()) points->startBool = true;
}

void Targe::failPanelShow() {
    // Arrivals during the delay may have met the need after all, so the count is read again.
    if (needPeopleNumber_ >= 1)
        if (StartPanel* panel = StartPanel::Panel()) panel->Fail();
}

// Looks at the stall afresh after the delay. If the need was met meanwhile nothing happens; if
// points are available or someone came nearer, the watch in Update resumes.
void Targe::StalledFailShow() {
    if (needPeopleNumber_ < 1) return;
    if (!_pointManager || _pointManager->NumberPoint() > 0 || !Stalled()) {
        statrJudge = true;  // moves came, or somebody moved on: watch again
        return;
    }
    if (StartPanel* panel = StartPanel::Panel()) panel->Fail();
}

}  // namespace game
