#include "game/dev/AutoPlayer.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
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
constexpr float kMaxHoldSeconds = 2.5f;
constexpr float kLaneMargin = 1.6f;  // keeps presses away from the lane walls

bool ActiveInHierarchy(const engine::SceneObject* object) {
    return object && object->activeInHierarchy();
}

engine::Button* ButtonAt(engine::Transform& panel, const char* path) {
    engine::Transform* element = panel.Find(path);
    return element ? element->gameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void AutoPlayer::DeclareFields(engine::FieldList<AutoPlayer>& f) {
    f.Field("pauseBetweenBalls", &AutoPlayer::pauseBetweenBalls);
    f.Field("ballSize", &AutoPlayer::ballSize);
    f.Field("resultWait", &AutoPlayer::resultWait);
}

void AutoPlayer::Create() {
    // Only a run started with --autoplay has a player; otherwise this component sleeps.
    const engine::GameHooks* hooks = engine::GameHooks::Find();
    if (!hooks || !hooks->requests().autoplay) SetEnabled(false);
}

void AutoPlayer::Update() {
    engine::InputService* input = engine::InputService::Find();
    if (!input) return;
    const float dt = engine::GameTime().deltaTime();

    if (HandleResultPanels()) return;

    StartPanel* hud = StartPanel::Panel();
    PointManager* points = PointManager::Instance();
    if (!hud || !points) return;

    if (holding) {
        holdTime += dt;
        BallBehavior* ball = HeldBall();
        const bool bigEnough = ball && ball->numberBigger() >= ballSize;
        const bool stuck = ball && ball->isColliderLeft && ball->isColliderRight;
        if (!ball || bigEnough || stuck || holdTime >= kMaxHoldSeconds) {
            input->Release(pressAt);
            holding = false;
            wait = pauseBetweenBalls;
        }
        return;
    }

    wait -= dt;
    if (wait > 0) return;

    // The intro is over and the first touch would start play: shop first.
    if (hud->startbool) BuyUpgrades();
    PlayStage();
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
    if (!hud || !ActiveInHierarchy(hud->LevelUp())) return;
    // Extra balls first, then faster inflation; income pays off over the whole run, so it comes last.
    for (const char* path : {"LevelUp/MovesUp", "LevelUp/SpeedUp", "LevelUp/IncomeUp"}) {
        engine::Button* button = ButtonAt(hud->transform(), path);
        if (button && button->IsInteractable() && hud->Timer() <= 0) {
            button->Click();
            return;  // one purchase per frame: the HUD's cool-down ignores the rest
        }
    }
}

void AutoPlayer::PlayStage() {
    StartPanel* hud = StartPanel::Panel();
    PointManager* points = PointManager::Instance();
    const bool firstPress = hud->startbool;
    const bool canSpawn = points->startBool && points->NumberPoint() >= 1;
    if (!firstPress && !canSpawn) return;

    // Enough people already walking to the current target: let them arrive.
    if (!firstPress) {
        Targe* target = CurrentTarget();
        if (target && PeopleOnTheWay() >= target->needPeopleNumber()) return;
    }
    glm::vec2 screen;
    if (!PressPoint(screen)) return;
    engine::InputService::Find()->Press(screen);
    pressAt = screen;
    holding = true;
    holdTime = 0.0f;
}

bool AutoPlayer::PressPoint(glm::vec2& screen) const {
    // The current stage's play surface: entry 0 of the level's grounds (the camera director drops the
    // passed ones from the front of the list).
    LevelManager* levels = LevelManager::Instance();
    engine::Camera* camera = engine::Camera::main();
    if (!levels || !levels->_currentLevelItem || !camera) return false;
    const auto& grounds = levels->_currentLevelItem->GroundContainer;
    if (grounds.empty() || !grounds[0]) return false;
    const engine::Bounds ground = grounds[0]->bounds();
    const float halfLane = std::max(0.0f, ground.extents.x - kLaneMargin);
    const glm::vec3 world{ground.center.x + engine::Rng().Range(-halfLane, halfLane), ground.max.y,
                          ground.max.z - std::min(4.0f, ground.size.z * 0.3f)};
    const glm::vec3 point = camera->WorldToScreenPoint(world);
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Mid-blend the surface may be off the screen or under the HUD's top bar: wait for a clear view.
    if (point.z <= 0 || point.x < 0 || point.x > w || point.y < h * 0.12f || point.y > h * 0.8f) return false;
    screen = {point.x, point.y};
    return true;
}

Targe* AutoPlayer::CurrentTarget() const {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->_currentLevelItem) return nullptr;
    Targe* nearest = nullptr;
    for (Targe* target : levels->_currentLevelItem->gameObject().GetComponentsInChildren<Targe>(false)) {
        if (target->needPeopleNumber() < 1 || target->isMove) continue;
        if (!nearest || target->transform().position().z < nearest->transform().position().z)
            nearest = target;
    }
    return nearest;
}

int AutoPlayer::PeopleOnTheWay() const {
    GameManager* game = GameManager::Instance();
    if (!game) return 0;
    int walking = 0;
    for (const auto& object : game->allPeople) {
        if (!object || !object->activeInHierarchy()) continue;
        const PeopleBehavior* person = object->GetComponent<PeopleBehavior>();
        if (person && !person->isEnter && !person->isBreak && !person->NewScence()) ++walking;
    }
    return walking;
}

BallBehavior* AutoPlayer::HeldBall() const {
    for (BallBehavior* ball : engine::Engine::Current().scene().FindObjectsOfType<BallBehavior>())
        if (ball->canPoint && ball->canBigger()) return ball;
    return nullptr;
}

}  // namespace game
