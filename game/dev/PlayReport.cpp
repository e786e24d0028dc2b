/*
 * Gathers the numbers of the level in play frame by frame and turns them into one record when a
 * result panel appears. LateUpdate drives it all: the frame in which a panel becomes visible calls
 * Finish, and frames without a panel call Track and WatchTheWait. Finish stores the record in
 * `levels` and clears the running values, so each record covers one attempt. The report fields
 * registered in Create read either the live scene or these stored results.
 */
#include "game/dev/PlayReport.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameHooks.h"

#include "game/balls/BallBehavior.h"
#include "game/balls/PointManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/crowd/BoxReward.h"
#include "game/crowd/DyeDoor.h"
#include "game/crowd/PeopleBehavior.h"
#include "game/crowd/Targe.h"
#include "game/dev/HudReport.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/FailPanel.h"

namespace game {

namespace {

// Objects active in the scene that carry a T.
template <class T>
size_t ActiveCount() {
    return engine::Engine::Current().scene().FindObjectsOfType<T>().size();
}

// The target the crowd is working on: the nearest one that still needs people, else the last one.
const Targe* CurrentTarget() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->_currentLevelItem) return nullptr;
    const Targe* current = nullptr;
    for (const Targe* target :
         levels->_currentLevelItem->gameObject().GetComponentsInChildren<Targe>(false)) {
        // Targets that are moving or need nobody are passed over, and the lowest z wins among the
        // rest. When none is left the result is null, which the report shows as JSON null.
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
    // The callbacks are handed to the hooks and may be called when this component is gone. They
    // hold a Ref and test it, falling back to 0 or an empty array.
    const engine::Ref<PlayReport> self(this);
    AddHudReportFields(*hooks);
    hooks->AddReportField("people", [] { return engine::Json(ActiveCount<PeopleBehavior>()); });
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
    hooks->AddReportField("balls", [] { return engine::Json(ActiveCount<BallBehavior>()); });
    hooks->AddReportField("boxFill", [] {
        const BoxReward* box = CurrentBox();
        // An empty box is reported as 0 without asking for its fill; Track leaves an empty box out
        // in the same way.
        if (!box || box->peopleNumber() == 0) return engine::Json(0.0);
        return engine::Json(box->CountMaterialNeedNumber());
    });
    hooks->AddReportField("completed", [self] { return engine::Json(self ? self->completed : 0); });
    hooks->AddReportField("failed", [self] { return engine::Json(self ? self->failed : 0); });
    hooks->AddReportField("levels", [self] { return self ? self->levels : engine::Json::array(); });
}

void PlayReport::Track() {
    if (PointManager* points = PointManager::Instance()) {
        const int moves = points->NumberPoint();
        // Only drops count as balls used; a rise just moves the starting point. Moves going 10, 9,
        // 12, 11 give 1 + 0 + 1 = 2 balls.
        if (moves < lastMoves) ballsUsed += lastMoves - moves;
        lastMoves = moves;
    }
    if (GameManager* game = GameManager::Instance()) {
        peopleReleased = std::max(peopleReleased, static_cast<int>(game->allPeople.size()));
        // The count of people on the course rises only when a person is released or activated, and never
        // above the number released: a crowd of thousands is not walked every frame for nothing.
        const int released = static_cast<int>(game->allPeople.size());
        const bool changed = released != countedReleased || game->peopleActivations != countedActivations;
        // The size of allPeople is an upper limit for the count, so with a best of 40 and 35
        // released the walk could not raise it and is skipped. Broken and inactive people are left
        // out of the count.
        if (changed && released > peopleAtOnce) {
            int atOnce = 0;
            for (const auto& object : game->allPeople) {
                if (!object || !object->activeInHierarchy()) continue;
                const PeopleBehavior* person = object->GetComponent<PeopleBehavior>();
                if (person && !person->isBreak) ++atOnce;
            }
            peopleAtOnce = std::max(peopleAtOnce, atOnce);
        }
        // Stored even when the walk was skipped, so the next frame compares with the latest
        // numbers and an unchanged crowd costs nothing.
        countedReleased = released;
        countedActivations = game->peopleActivations;
        registered = std::max(registered, static_cast<int>(game->peopleFinal.size()));
    }
    if (const BoxReward* box = CurrentBox(); box && box->peopleNumber() > 0) {
        // The fill keeps its highest value, while the arrived and expected numbers are the latest
        // ones seen with somebody in the box. A box that is empty or gone leaves all three as they
        // were.
        boxFill = std::max(boxFill, box->CountMaterialNeedNumber());
        boxArrived = box->peopleNumber();
        boxExpected = box->expected();
    }
}

void PlayReport::Finish(const char* outcome) {
    const LevelManager* levelManager = LevelManager::Instance();
    const double now = engine::GameTime().time();
    // The record must be built before the resets below, which clear most of the values it reads.
    // Seconds are rounded to tenths: 12.34 becomes 123.4, then 123, then 12.3. A fill that is not
    // finite is written as 10, because JSON has no number for infinity. If the level ends during a
    // wait, the people broken in it so far are added here, since WatchTheWait has not yet moved
    // them into the total.
    levels.push_back({{"level", levelManager ? levelManager->LevelUIShow() : 0},
                      {"outcome", outcome},
                      {"seconds", std::round((now - levelStart) * 10) / 10},
                      {"ballsUsed", ballsUsed},
                      {"peopleReleased", peopleReleased},
                      {"peopleAtOnce", peopleAtOnce},
                      {"registeredAtDoors", registered},
                      {"boxFill", std::isfinite(boxFill) ? boxFill : 10.0f},
                      {"boxArrived", boxArrived},
                      {"boxExpected", boxExpected},
                      {"movesLeft", lastMoves},
                      {"brokenWhileWaiting",
                       brokenWhileWaiting + (waiting ? static_cast<int>(brokenThisWait.size()) : 0)}});
    levelStart = now;
    ballsUsed = peopleReleased = peopleAtOnce = registered = 0;
    countedReleased = -1;  // the next level counts afresh
    boxFill = 0;
    boxArrived = 0;
    boxExpected = -1;
    brokenWhileWaiting = 0;
    waiting = false;
    brokenThisWait.clear();
    watchedLevel = nullptr;  // a retry rebuilds the level: take its targets afresh
}

void PlayReport::WatchTheWait() {
    LevelManager* levels = LevelManager::Instance();
    const engine::SceneObject* level =
        levels && levels->_currentLevelItem ? &levels->_currentLevelItem->gameObject() : nullptr;
    // The level is recognised by its object's address. Finish sets watchedLevel to null, which
    // makes the next call with a level collect its targets again.
    if (level != watchedLevel) {
        watchedLevel = level;
        targets.clear();
        waiting = false;
        brokenThisWait.clear();
        // Stays this large when the level has no DyeDoor, so the stretch behind the last target
        // then has practically no far end.
        doorZ = 1e9f;
        if (level) {
            auto found = level->GetComponentsInChildren<Targe>(true);
            // Sorted by z so that the entry after a cleared target is the next one along the
            // course; the stretch to watch is taken from that pair.
            std::sort(found.begin(), found.end(), [](const Targe* a, const Targe* b) {
                return a->transform().position().z < b->transform().position().z;
            });
            targets.assign(found.begin(), found.end());
            for (const DyeDoor* door : level->GetComponentsInChildren<DyeDoor>(true))
                doorZ = std::min(doorZ, door->transform().position().z);
        }
        // Runs parallel to `targets` and lets each clear start a wait only once, although
        // needPeopleNumber stays at or below zero in later frames.
        clearedSeen.assign(targets.size(), false);
    }
    PointManager* points = PointManager::Instance();
    for (size_t i = 0; i < targets.size(); ++i) {
        const Targe* target = targets[i].get();
        if (!target || clearedSeen[i] || target->needPeopleNumber() > 0) continue;
        clearedSeen[i] = true;
        // A clear switches input off in the same frame: the wait begins.
        waiting = true;
        brokenThisWait.clear();
        // With targets at z 20 and 50 and the nearest door at 80, clearing the first watches 20 to
        // 50 and clearing the second watches 50 to 80.
        waitFrom = target->transform().position().z;
        const Targe* next = i + 1 < targets.size() ? targets[i + 1].get() : nullptr;
        waitTo = next ? next->transform().position().z : doorZ;
    }
    if (!waiting) return;
    // The people collected move into the level's total here and the set is emptied, so Finish
    // cannot count them twice.
    if (points && points->startBool) {  // input is back: the wait is over
        waiting = false;
        brokenWhileWaiting += static_cast<int>(brokenThisWait.size());
        brokenThisWait.clear();
        return;
    }
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // The whole crowd is walked, but only in frames of a wait. A person stays broken over many
    // frames; inserting the pointer into a set counts them once.
    for (const auto& object : game->allPeople) {
        if (!object || !object->activeInHierarchy()) continue;
        const PeopleBehavior* person = object->GetComponent<PeopleBehavior>();
        const float z = object->transform().position().z;
        // A hazard's break goes through the one-frame wait with the body made kinematic; an enemy's hit
        // breaks at once and leaves the body as it was.
        const bool byHazard = person && person->rigidbodySelf && person->rigidbodySelf->isKinematic();
        if (person && person->isBreak && byHazard && z > waitFrom && z < waitTo)
            brokenThisWait.insert(person);
    }
}

void PlayReport::LateUpdate() {
    const CompletedPanel* completedPanel = CompletedPanel::Panel();
    const FailPanel* failPanel = FailPanel::Panel();
    const bool completedNow = completedPanel && completedPanel->gameObject().activeInHierarchy();
    const bool failedNow = failPanel && failPanel->gameObject().activeInHierarchy();
    // Comparing with the last frame makes each showing of a panel count once, however long it
    // stays open. Finish runs before any tracking in this frame, so the record holds what Track
    // saw up to the frame before.
    if (completedNow && !completedShown) {
        ++completed;
        Finish("completed");
    }
    if (failedNow && !failedShown) {
        ++failed;
        Finish("failed");
    }
    // A new level (or a retry) starts with its own moves: count uses from there.
    if (!completedNow && !failedNow && (completedShown || failedShown)) {
        // Must come before Track. If a level ended with 8 moves left and the next starts with 5,
        // Track would otherwise count 3 balls that nobody used.
        if (PointManager* points = PointManager::Instance()) lastMoves = points->NumberPoint();
    }
    // Nothing is tracked while a panel shows, so the finished level, still in the scene, does not
    // leak into the values Finish has just cleared.
    if (!completedNow && !failedNow) {
        Track();
        WatchTheWait();
    }
    // Updated last, as the tests above need the state of the frame before.
    completedShown = completedNow;
    failedShown = failedNow;
}

}  // namespace game
