#pragma once
// What a run reports at its end (`--report`): the crowd, the balls, the current target, the reward box
// and how many levels were completed and failed. It watches the result panels to count outcomes, and
// keeps one line per finished level ("levels": level, outcome, seconds, balls used, people released,
// the most people on the course at once, people registered at dye doors, the box's fill, the people the
// box counted and expected, the moves left, and the people broken while waiting: those who broke on the
// next stage's hazards between a stage clear and input coming back, when the player could do nothing).
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PeopleBehavior;
class Targe;

class PlayReport : public engine::Component {
public:
    int completedCount() const { return completed; }
    int failedCount() const { return failed; }

private:
    void Create() override;
    void LateUpdate() override;

    void Track();
    void WatchTheWait();
    void Finish(const char* outcome);

    int completed = 0;
    int failed = 0;
    nlohmann::json levels = nlohmann::json::array();
    // The level under way, sampled every frame: the outcome clears the crowd before it is seen here.
    double levelStart = 0;
    int lastMoves = 0;
    int ballsUsed = 0;
    int peopleReleased = 0;
    int peopleAtOnce = 0;             // active people not broken, at the fullest moment
    int countedReleased = -1;         // allPeople's size when people were last counted
    unsigned countedActivations = 0;  // GameManager::peopleActivations then
    int registered = 0;
    float boxFill = 0;
    int boxArrived = 0;    // registered people counted by the box
    int boxExpected = -1;  // the people the box expects (-1: nobody arrived)
    // The wait after a stage clear: from the clear until input is back on. People who break on a hazard
    // in the stretch of course from the cleared target to the next one (or to the first dye door after
    // the last target) are counted once each; an enemy's hit is not a hazard.
    const engine::SceneObject* watchedLevel = nullptr;
    std::vector<engine::Ref<Targe>> targets;  // the level's, nearest first
    std::vector<bool> clearedSeen;            // per target: its clear has been noticed
    float doorZ = 0;                          // the first dye door's z (no door: far away)
    bool waiting = false;
    float waitFrom = 0, waitTo = 0;  // the stretch watched, along z
    std::unordered_set<const PeopleBehavior*> brokenThisWait;
    int brokenWhileWaiting = 0;
    bool completedShown = false;
    bool failedShown = false;
};

}  // namespace game
