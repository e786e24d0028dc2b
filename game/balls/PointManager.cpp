/*
 * Update turns a pointer press into a spawn attempt when the gate is open and moves remain.
 * CreatBall then casts a ray from the pointer, takes the next colour from the pool through
 * GetNewBall, and gives the ball its x limits, inflate speed, mesh noise and starting scale. The
 * reOrup event of LevelManager drives GetPointNumber, which resets the counter, the gate and the
 * speed for the new level. Nothing here lowers the counter or opens the gate, so other code must
 * do both.
 */
#include "game/balls/PointManager.h"

#include <string>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NoiseDeformer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/balls/BallBehavior.h"
#include "game/core/Enumerations.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/core/PoolManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/StartPanel.h"

namespace game {

namespace {
constexpr float kSpawnRayDistance = 1000.0f;
constexpr int kPlaySurfaceLayer = 6;
constexpr float kBallStartScale = 0.2f;
constexpr float kCanvasRefillBelowWidth = 10.0f;
constexpr int kSpeedLabel = 1;  // entry of the HUD's upgrade level labels that shows the Speed level
}  // namespace

void PointManager::DeclareFields(engine::FieldList<PointManager>& f) {
    f.Field("ballPrefab", &PointManager::ballPrefab);
    f.Field("ballContainer", &PointManager::ballContainer);
    f.Field("numberPoint", &PointManager::numberPoint, engine::Between(0, 1000));
}

void PointManager::SetNumberPoint(int value) {
    numberPoint = value;
    PointNumberChange.Invoke();
}

void PointManager::Create() {
    Singleleton::Create();
    // An instance that is not the registered one must not subscribe, or it would answer level
    // loads as well. LevelManager must already have its instance at this point.
    if (!IsRegistered()) return;
    startBool = false;
    // The handler holds a Ref and tests it, so an event raised after this manager is gone does
    // nothing.
    LevelManager::Instance()->reOrup += [self = engine::Ref<PointManager>(this)] {
        if (self) self->GetPointNumber();
    };
    inflateSpeed = kStartInflateSpeed;
}

void PointManager::Start() {
    _cameraMain = engine::Camera::main();
}

void PointManager::OnDestroy() {
    // The camera pointer is static and outlives the instance, so it is cleared here, and only by
    // the instance that owns the role.
    if (IsRegistered()) _cameraMain = nullptr;
    Singleleton::OnDestroy();
}

void PointManager::Update() {
    // A press with the gate closed is dropped silently, with neither the sound nor the event.
    if (!engine::Input::GetMouseButtonDown(0) || !startBool) return;
    if (numberPoint >= 1) {
        CreatBall();
    } else {
        SoundManager::Play(GameSound::NoMoves);  // a press that cannot spawn a ball
        PressWithoutBall.Invoke(engine::Input::mousePosition());
    }
}

void PointManager::GetPointNumber() {
    // A level that failed to load leaves no record: no moves to play with, and the rest resets as usual.
    LevelManager* levels = LevelManager::Instance();
    const LevelItem* level = levels ? levels->_currentLevelItem.get() : nullptr;
    SetNumberPoint(level ? level->pointNumber : 0);
    // Every level starts with the gate closed, so presses make no balls through Update until it is
    // opened.
    startBool = false;
    inflateSpeed = kStartInflateSpeed;
    inflateSpeedLv = 1;
    ShowSpeedLevel();
    // The HUD judges its upgrade buttons one frame after the level has been set up.
    Invoke(&PointManager::Delay, engine::GameTime().deltaTime());
}

void PointManager::Delay() {
    if (StartPanel* panel = StartPanel::Panel()) panel->JudgeActiveButton();
}

void PointManager::ShowSpeedLevel() {
    StartPanel* panel = StartPanel::Panel();
    // The panel, a long enough label list and a filled entry are each optional; without them the
    // level is kept but not shown.
    if (!panel || static_cast<int>(panel->upText.size()) <= kSpeedLabel || !panel->upText[kSpeedLabel])
        return;
    panel->upText[kSpeedLabel]->text = "LV  " + std::to_string(inflateSpeedLv);
}

void PointManager::CreatBall() {
    // Covers a call made while the cached camera is still empty, such as one that comes before
    // Start.
    if (!_cameraMain) _cameraMain = engine::Camera::main();
    if (!_cameraMain) return;
    const glm::vec2 pointer = engine::Input::mousePosition();
    ray = _cameraMain->ScreenPointToRay(glm::vec3(pointer, 0.0f));
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kSpawnRayDistance) || !hit.gameObject ||
        hit.gameObject->layer() != kPlaySurfaceLayer) {
        PressWithoutBall.Invoke(pointer);  // off the play surface, or on a hazard standing on it
        return;
    }

    // Advances only after a valid surface hit, so a refused press does not skip a colour. From the
    // initial 0 the balls come as 1, 2, 0, 1.
    indexBall = (indexBall + 1) % 3;
    engine::Collider* surface = hit.collider;
    ball = GetNewBall(indexBall, hit.point);
    if (!ball) return;
    if (auto* behavior = ball->gameObject().GetComponent<BallBehavior>()) {
        if (surface) LimitBallPos(*behavior, *surface);
        behavior->inflateSpeed = inflateSpeed;
    }
    AddMeshNoise(*ball);
    // Set on every spawn, so a reused ball starts small whatever size it had reached.
    ball->SetLocalScale(glm::vec3(kBallStartScale));
    SoundManager::Play(GameSound::Press);
}

engine::Transform* PointManager::GetNewBall(int n, const glm::vec3& pos) {
    if (n < 0 || n > 2) {
        engine::Log::Debug("balls", "传入数值出错！！！！！");
        return nullptr;
    }
    // Relies on the two enumerators after ball1 being the other ball kinds in the same order, as n
    // = 2 becomes ball1 + 2.
    const auto key = static_cast<CreatTytpe>(static_cast<int>(CreatTytpe::ball1) + n);
    const engine::Template* prefab =
        indexBall < static_cast<int>(ballPrefab.size()) ? ballPrefab[indexBall] : nullptr;
    engine::SceneObject* object = PoolManager::Instance()->CreatItem(key, prefab, ballContainer, pos);
    if (!object) return nullptr;
    if (auto* behavior = object->GetComponent<BallBehavior>()) {
        behavior->canPoint = true;
        // The colour index doubles as the PeopleType value, so the template order and that
        // enumeration must agree.
        behavior->peopleType = static_cast<PeopleType>(n);
    }
    return &object->transform();
}

void PointManager::LimitBallPos(BallBehavior& ballBehavior, engine::Collider& collider) {
    // The x extent of the surface the ball was spawned on, around the surface object's own position.
    const float half = collider.bounds().size.x * 0.5f;
    // A surface 4 units wide whose object stands at x = 1 gives limits of -1 and 3.
    const float cx = collider.transform().position().x;
    ballBehavior.limitMaxX = cx + half;
    ballBehavior.limitMinX = cx - half;
}

void PointManager::AddMeshNoise(engine::Transform& ballTransform) {
    engine::SceneObject& root = ballTransform.gameObject();
    if (root.GetComponentInChildren<engine::NoiseDeformer>(true)) return;  // a pooled ball keeps its own
    // The deformer goes on the object that holds the mesh, or on the root when no mesh renderer is
    // found.
    auto* meshHolder = root.GetComponentInChildren<engine::MeshRenderer>(true);
    engine::SceneObject& holder = meshHolder ? meshHolder->gameObject() : root;
    auto* noise = holder.AddComponent<engine::NoiseDeformer>();
    noise->frequency = 5.0f;
    noise->strength = glm::vec3(0.25f);
    noise->animate = true;
}

void PointManager::AddSpeed() {
    inflateSpeedLv += 1;
    inflateSpeed += kInflateSpeedStep;
    ShowSpeedLevel();
    // From 3.0 the steps give 3.8, 4.6 and 5.4; the fourth would give 6.2, so it is held at 5.5
    // and the button is switched off at level 5.
    if (inflateSpeed >= kInflateSpeedCap) {
        inflateSpeed = kInflateSpeedCap;
        if (StartPanel* panel = StartPanel::Panel(); panel && panel->SpeedUp)
            panel->SpeedUp->interactable = false;
    }
}

glm::vec2 PointManager::CanvasSize() {
    // The size is cached in a static and looked up again while its width is below 10, so a canvas
    // that is absent or not yet laid out is retried on the next call.
    if (_canvasSize.x < kCanvasRefillBelowWidth) {
        if (engine::SceneObject* canvas = engine::Engine::Current().scene().Find("Canvas_UIManager")) {
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&canvas->transform())) {
                const engine::Rect r = rect->rect();
                _canvasSize = {r.width, r.height};
            }
        }
    }
    return _canvasSize;
}

glm::vec2 PointManager::WorldToUGUI(const glm::vec3& _vector3) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return glm::vec2(0.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(_vector3);
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const glm::vec2 canvas = CanvasSize();
    // Shifts the origin to the screen's centre, then scales pixels to canvas units. On a screen
    // 1000 pixels wide with a canvas of 500 units, x = 750 becomes 250 / 1000 * 500 = 125.
    return {(screen.x - w * 0.5f) / w * canvas.x, (screen.y - h * 0.5f) / h * canvas.y};
}

}  // namespace game
