#include "game/dev/PlayReport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/GameHooks.h"
#include "game/balls/BallBehavior.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/crowd/BoxReward.h"
#include "game/crowd/PeopleBehavior.h"
#include "game/crowd/Targe.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/FailPanel.h"

namespace game {

namespace {

int ActivePeople() {
    int n = 0;
    for (PeopleBehavior* person : engine::Engine::Current().scene().FindObjectsOfType<PeopleBehavior>()) {
        (void)person;
        ++n;
    }
    return n;
}

// The target the crowd is working on: the nearest one that still needs people, else the last one.
const Targe* CurrentTarget() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->_currentLevelItem) return nullptr;
    const Targe* current = nullptr;
    for (const Targe* target :
         levels->_currentLevelItem->gameObject().GetComponentsInChildren<Targe>(false)) {
        if (target->needPeopleNumber() < 1 || target->isMove) continue;
        if (!current || target->transform().position().z < current->transform().position().z)
            current = target;
    }
    return current;
}

const BoxReward* CurrentBox() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->_currentLevelItem) return nullptr;
    return levels->_currentLevelItem->gameObject().GetComponentInChildren<BoxReward>(false);
}

}  // namespace

void PlayReport::Create() {
    engine::GameHooks* hooks = engine::GameHooks::Find();
    if (!hooks) return;
    const engine::Ref<PlayReport> self(this);
    hooks->AddReportField("people", [] { return engine::Json(ActivePeople()); });
    hooks->AddReportField("allPeople", [] {
        GameManager* game = GameManager::Instance();
        return engine::Json(game ? game->allPeople.size() : 0);
    });
    hooks->AddReportField("peopleTouched", [] {
        GameManager* game = GameManager::Instance();
        return engine::Json(game ? game->peopleTouched.size() : 0);
    });
    hooks->AddReportField("peopleFinal", [] {
        GameManager* game = GameManager::Instance();
        return engine::Json(game ? game->peopleFinal.size() : 0);
    });
    hooks->AddReportField("needPeopleNumber", [] {
        const Targe* target = CurrentTarget();
        return target ? engine::Json(target->needPeopleNumber()) : engine::Json(nullptr);
    });
    hooks->AddReportField("balls", [] {
        int n = 0;
        for (BallBehavior* ball : engine::Engine::Current().scene().FindObjectsOfType<BallBehavior>()) {
            (void)ball;
            ++n;
        }
        return engine::Json(n);
    });
    hooks->AddReportField("boxFill", [] {
        const BoxReward* box = CurrentBox();
        if (!box || box->peopleNumber() == 0) return engine::Json(0.0);
        return engine::Json(box->CountMaterialNeedNumber());
    });
    hooks->AddReportField("completed", [self] { return engine::Json(self ? self->completed : 0); });
    hooks->AddReportField("failed", [self] { return engine::Json(self ? self->failed : 0); });
}

void PlayReport::LateUpdate() {
    const CompletedPanel* completedPanel = CompletedPanel::Panel();
    const FailPanel* failPanel = FailPanel::Panel();
    const bool completedNow = completedPanel && completedPanel->gameObject().activeInHierarchy();
    const bool failedNow = failPanel && failPanel->gameObject().activeInHierarchy();
    if (completedNow && !completedShown) ++completed;
    if (failedNow && !failedShown) ++failed;
    completedShown = completedNow;
    failedShown = failedNow;
}

}  // namespace game
