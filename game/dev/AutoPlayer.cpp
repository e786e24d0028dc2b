#include "game/dev/AutoPlayer.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameHooks.h"
#include "engine/ui/Button.h"
#include "game/balls/BallBehavior.h"
#include "game/balls/PointManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/crowd/PeopleBehavior.h"
#include "game/crowd/Targe.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/StartPanel.h"

namespace game {

namespace {
constexpr float kMaxHoldSeconds = 6.0f;  // a ball is full (46 people) after 5 s at the start speed
constexpr float kArrivalShare = 0.85f;   // of the people walking to a target, the share that counts
constexpr int kSpare = 2;                // people asked for beyond what is missing
constexpr int kPeoplePerBallGuess = 10;  // what a ball holds in a plain lane
constexpr int kSpareBalls = 3;           // balls kept back before spare ones go on a bigger crowd
constexpr int kMostPeople = 46;          // a full ball
constexpr float kWideLane = 12.0f;       // a lane this wide has room for a big crowd beside its targets
constexpr float kStallSeconds = 4.0f;    // a target whose count has not moved this long has stuck people
constexpr float kNaiveHold = 1.2f;
constexpr float kNaiveEvery = 2.5f;
constexpr float kCarelessEvery = 0.8f;
constexpr float kRandomShortest = 0.4f;  // the random player's holds, in seconds
constexpr float kRandomLongest = 1.6f;
constexpr float kRandomPause = 0.6f;
constexpr int kObserveEveryFrames = 4;

bool ActiveInHierarchy(const engine::SceneObject* object) {
    return object && object->activeInHierarchy();
}

engine::Button* ButtonAt(engine::Transform& panel, const char* path) {
    engine::Transform* element = panel.Find(path);
    return element ? element->gameObject().GetComponent<engine::Button>() : nullptr;
}

glm::vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// The current stage's play surface: entry 0 of the level's grounds (the camera director drops the
// passed ones from the front of the list).
const engine::Collider* CurrentGround() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->_currentLevelItem) return nullptr;
    const auto& grounds = levels->_currentLevelItem->GroundContainer;
    return grounds.empty() ? nullptr : grounds[0];
}

}  // namespace

void AutoPlayer::DeclareFields(engine::FieldList<AutoPlayer>& f) {
    f.Field("pauseBetweenBalls", &AutoPlayer::pauseBetweenBalls);
    f.Field("resultWait", &AutoPlayer::resultWait);
}

AutoPlayStyle AutoPlayer::StyleFromName(const std::string& name) {
    if (name == "careless") return AutoPlayStyle::Careless;
    if (name == "naive") return AutoPlayStyle::Naive;
    if (name == "random") return AutoPlayStyle::Random;
    return AutoPlayStyle::Aim;
}

void AutoPlayer::Create() {
    // Only a run started with --autoplay has a player; otherwise this component sleeps.
    const engine::GameHooks* hooks = engine::GameHooks::Find();
    if (!hooks || !hooks->requests().autoplay) {
        SetEnabled(false);
        return;
    }
    style = StyleFromName(hooks->requests().autoplayStyle);
}

void AutoPlayer::Update() {
    engine::InputService* input = engine::InputService::Find();
    if (!input || !StartPanel::Panel() || !PointManager::Instance()) return;
    const float dt = engine::GameTime().deltaTime();

    if (HandleResultPanels()) return;
    FollowLevel();

    if (holding) {
        KeepHolding(dt);
        return;
    }
    wait -= dt;
    if (wait > 0 || !CanPress()) return;

    switch (style) {
        case AutoPlayStyle::Aim:
            // The intro is over and the first touch would start play: shop first.
            if (StartPanel::Panel()->startbool) BuyUpgrades();
            PlayAimed();
            break;
        case AutoPlayStyle::Careless:
            PlayCareless();
            break;
        case AutoPlayStyle::Naive:
            PlayNaive();
            break;
        case AutoPlayStyle::Random:
            PlayRandom();
            break;
    }
}

void AutoPlayer::FollowLevel() {
    LevelManager* levels = LevelManager::Instance();
    engine::SceneObject* current =
        levels && levels->_currentLevelItem ? &levels->_currentLevelItem->gameObject() : nullptr;
    if (current != level.get()) {
        level = engine::Ref<engine::SceneObject>(current);
        course.Reset(current);
        watched = nullptr;
    }
    if (++observeFrame % kObserveEveryFrames == 0) course.Observe(engine::GameTime().time());
}

void AutoPlayer::KeepHolding(float dt) {
    holdTime += dt;
    BallBehavior* ball = HeldBall();
    const bool full = ball && ball->CountCreatMan() >= holdPeople;
    const bool stuck = ball && ball->isColliderLeft && ball->isColliderRight;
    // Only the aiming player lets go when the ball is done; the others hold for their own time.
    const bool done = style == AutoPlayStyle::Aim && (!ball || full || stuck);
    if (done || holdTime >= holdLimit) {
        engine::Log::Debug("level", "autoplay: release after " + std::to_string(holdTime) + " s, " +
                                        (ball ? std::to_string(ball->CountCreatMan()) + " people"
                                              : std::string("the ball is gone")));
        engine::InputService::Find()->Release(pressAt);
        holding = false;
        // The other styles keep the rhythm they set at the press.
        if (style == AutoPlayStyle::Aim) wait = pauseBetweenBalls;
    }
}

bool AutoPlayer::CanPress() const {
    const bool firstPress = StartPanel::Panel()->startbool;
    PointManager* points = PointManager::Instance();
    return firstPress || (points->startBool && points->NumberPoint() >= 1);
}

void AutoPlayer::Press(glm::vec2 screen, int people, float limit) {
    engine::InputService::Find()->Press(screen);
    pressAt = screen;
    holding = true;
    holdTime = 0.0f;
    holdPeople = people;
    holdLimit = limit;
}

bool AutoPlayer::HandleResultPanels() {
    CompletedPanel* completed = CompletedPanel::Panel();
    FailPanel* failed = FailPanel::Panel();
    engine::Button* button = nullptr;
    if (completed && completed->gameObject().activeInHierarchy())
        button = ButtonAt(completed->transform(), "NextButton");
    else if (failed && failed->gameObject().activeInHierarchy())
        button = ButtonAt(failed->transform(), "tryAgain");
    if (!button) {
        panelTime = 0.0f;
        return false;
    }
    if (holding) {
        if (auto* input = engine::InputService::Find()) input->Release(pressAt);
        holding = false;
    }
    panelTime += engine::GameTime().deltaTime();
    if (panelTime >= resultWait && button->IsInteractable()) {
        button->Click();
        panelTime = 0.0f;
    }
    return true;
}

void AutoPlayer::BuyUpgrades() {
    StartPanel* hud = StartPanel::Panel();
    if (!ActiveInHierarchy(hud->LevelUp())) return;
    // Extra balls first, then faster inflation; income pays off over the whole run, so it comes last.
    for (const char* path : {"LevelUp/MovesUp", "LevelUp/SpeedUp", "LevelUp/IncomeUp"}) {
        engine::Button* button = ButtonAt(hud->transform(), path);
        if (button && button->IsInteractable() && hud->Timer() <= 0) {
            button->Click();
            return;  // one purchase per frame: the HUD's cool-down ignores the rest
        }
    }
}

void AutoPlayer::PlayAimed() {
    Targe* target = CurrentTarget();
    const engine::Collider* ground = CurrentGround();
    engine::Camera* camera = engine::Camera::main();
    LevelManager* levels = LevelManager::Instance();
    if (!ground || !camera || !levels->_currentLevelItem) return;
    const auto& ends = levels->_currentLevelItem->targeContainer;
    if (ends.empty() || !ends.back()) return;

    int wanted = 1;  // the first press starts the level; any ball will do, so make it a good one
    float targetZ = ground->bounds().max.z + 3.0f;
    if (target) {
        wanted = WantedPeople(*target);
        targetZ = target->transform().position().z;
    } else if (!StartPanel::Panel()->startbool) {
        return;  // every stage is cleared: the crowd walks to the box on its own
    }
    if (wanted <= 0) return;
    const auto plan =
        course.BestPress(ground->bounds(), ends.back()->position(), targetZ, wanted, *camera, ScreenSize());
    if (!plan) return;
    engine::Log::Debug("level", "autoplay: press at x " + std::to_string(plan->world.x) + " z " +
                                    std::to_string(plan->world.z) + " for " + std::to_string(plan->people) +
                                    " people (wanted " + std::to_string(wanted) + ", survival " +
                                    std::to_string(plan->survival) + ", target needs " +
                                    std::to_string(target ? target->needPeopleNumber() : 0) + ", moves " +
                                    std::to_string(PointManager::Instance()->NumberPoint()) + ")");
    Press(plan->screen, plan->people, kMaxHoldSeconds);
}

int AutoPlayer::WantedPeople(const Targe& target) {
    GameManager* game = GameManager::Instance();
    const int need = target.needPeopleNumber();
    int walking = 0;
    int alive = 0;
    const float targetZ = target.transform().position().z;
    for (const auto& object : game ? game->allPeople : decltype(game->allPeople){}) {
        if (!object || !object->activeInHierarchy()) continue;
        const PeopleBehavior* person = object->GetComponent<PeopleBehavior>();
        if (!person || person->isBreak) continue;
        ++alive;
        if (!person->isEnter && !person->NewScence() && !person->isBlocked &&
            object->transform().position().z < targetZ)
            ++walking;
    }

    // The stall watch: a count that has not moved for a while, with people standing about, needs a
    // small ball of fresh people to push through.
    const double now = engine::GameTime().time();
    if (watched != &target || watchedNeed != need) {
        watched = &target;
        watchedNeed = need;
        watchedSince = now;
    }
    if (now - watchedSince >= kStallSeconds) {
        watchedSince = now;
        return need + kSpare;
    }

    // People beyond this target walk on and count at the later ones: ask for what the biggest later
    // target still lacks, the lane permitting.
    int later = 0;
    for (Targe* t : level ? level->GetComponentsInChildren<Targe>(false) : std::vector<Targe*>{})
        if (t != &target && !t->isMove && t->transform().position().z > targetZ)
            later = std::max(later, t->needPeopleNumber());
    // Balls beyond what the level still needs (a ball is worth ten people in a plain lane) buy a bigger
    // crowd, and every person pays its income. A narrow lane takes no crowd far bigger than the largest
    // need ahead, whose arrivals would only push the cleared targets on past their gates; in a wide lane
    // a good player spends every spare ball at full size while it may press.
    const int most = std::max(need, later);
    const int enough = most + most / 2;
    const int stillNeeded = std::max(0, most - alive);
    const int ballsNeeded = (stillNeeded + kPeoplePerBallGuess - 1) / kPeoplePerBallGuess;
    const engine::Collider* ground = CurrentGround();
    const bool wide = ground && ground->bounds().size.x >= kWideLane;
    if (PointManager::Instance()->NumberPoint() > ballsNeeded + kSpareBalls && (wide || alive < enough))
        return wide ? kMostPeople : std::min(kMostPeople, enough - alive);

    const int missing = need - static_cast<int>(static_cast<float>(walking) * kArrivalShare);
    if (missing <= 0) return 0;
    // The last ball is the last chance: a full one, so that a few people lost or stuck on the way still
    // leave enough.
    if (PointManager::Instance()->NumberPoint() <= 1) return kMostPeople;
    return std::max(missing + kSpare, later - alive);
}

bool AutoPlayer::PressOnTheGroundsFarStretch(float shortest, float longest) {
    const engine::Collider* ground = CurrentGround();
    if (!ground) return false;
    const engine::Bounds b = ground->bounds();
    const glm::vec3 world{engine::Rng().Range(b.min.x, b.max.x), b.max.y,
                          engine::Rng().Range(std::max(b.min.z, b.max.z - 9.0f), b.max.z)};
    glm::vec2 screen;
    if (!ToScreen(world, screen)) return false;
    Press(screen, 1000, engine::Rng().Range(shortest, longest));
    return true;
}

void AutoPlayer::PlayCareless() {
    if (PressOnTheGroundsFarStretch(0.02f, 0.08f)) wait = kCarelessEvery;
}

void AutoPlayer::PlayNaive() {
    const engine::Collider* ground = CurrentGround();
    if (!ground) return;
    const engine::Bounds b = ground->bounds();
    const glm::vec3 world{b.center.x, b.max.y, b.max.z - std::min(4.0f, b.size.z * 0.3f)};
    glm::vec2 screen;
    if (!ToScreen(world, screen)) return;
    Press(screen, 1000, kNaiveHold);
    wait = kNaiveEvery - kNaiveHold;
}

void AutoPlayer::PlayRandom() {
    if (PressOnTheGroundsFarStretch(kRandomShortest, kRandomLongest)) wait = kRandomPause;
}

bool AutoPlayer::ToScreen(const glm::vec3& world, glm::vec2& screen) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const glm::vec3 point = camera->WorldToScreenPoint(world);
    const glm::vec2 size = ScreenSize();
    // Mid-blend the surface may be off the screen or under the HUD's top bar: wait for a clear view.
    if (point.z <= 0 || point.x < 0 || point.x > size.x || point.y < size.y * 0.12f ||
        point.y > size.y * 0.8f)
        return false;
    screen = {point.x, point.y};
    return true;
}

Targe* AutoPlayer::CurrentTarget() const {
    if (!level) return nullptr;
    Targe* nearest = nullptr;
    for (Targe* target : level->GetComponentsInChildren<Targe>(false)) {
        if (target->needPeopleNumber() < 1 || target->isMove) continue;
        if (!nearest || target->transform().position().z < nearest->transform().position().z)
            nearest = target;
    }
    return nearest;
}

BallBehavior* AutoPlayer::HeldBall() const {
    for (BallBehavior* ball : engine::Engine::Current().scene().FindObjectsOfType<BallBehavior>())
        if (ball->canPoint && ball->canBigger()) return ball;
    return nullptr;
}

}  // namespace game
