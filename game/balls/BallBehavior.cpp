#include "game/balls/BallBehavior.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "game/balls/PointManager.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibratorManager.h"

namespace game {

namespace {
constexpr float kPeoplePerUnit = 3.0f;
constexpr float kPointerPlaneHeight = 1.0f;
constexpr int kMinMoves = 0;
constexpr int kMaxMoves = 100;
constexpr float kCollectDelay = 1.0f;
constexpr float kSplashFadeSeconds = 2.0f;
constexpr float kPeopleClampMargin = 0.6f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

void BallBehavior::DeclareFields(engine::FieldList<BallBehavior>& f) {
    f.Field("canBigger", &BallBehavior::canBigger_);
    f.Field("peopleType", &BallBehavior::peopleType);
    f.Field("text", &BallBehavior::text);
    f.Field("inflateSpeed", &BallBehavior::inflateSpeed);
    f.Field("_particleSystem", &BallBehavior::_particleSystem);
}

void BallBehavior::Create() {
    breakHide = transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
    breakShow = transform().childCount() > 1 ? &transform().GetChild(1)->gameObject() : nullptr;
    if (breakShow) breakShow->SetActive(false);

    _collider = gameObject().GetComponent<engine::Collider>();
    mainCamera = PointManager::_cameraMain;
    _poolManager = PoolManager::Instance();
    gameManager = GameManager::Instance();
    if (gameManager) {
        peopleContainer = gameManager->peopleContainer;
        for (const peopleTypeShow& entry : gameManager->people)
            if (entry._peopleType == peopleType) peoplePrefab = entry.peoplePrefab;  // the last match wins
    }
    GetOffSet();
}

void BallBehavior::OnEnable() {
    enabledFrame = engine::GameTime().frameCount();
    enabledFrameTime = engine::GameTime().deltaTime();
    offset = {0.0f, 0.0f, 1.0f};
    upMove = upMove2 = true;
    numberBigger_ = kStartInflation;
    if (_collider) _collider->SetEnabled(true);
    isColliderLeft = isColliderRight = false;
    SetCanBigger(true);
    transform().SetLocalScale(glm::vec3(kStartInflation));
    if (_collider) _collider->SetEnabled(true);
    if (breakShow)
        if (auto* splash = breakShow->GetComponentInChildren<engine::SpriteRenderer>(true))
            splash->color.a = 1.0f;
}

void BallBehavior::SetCanBigger(bool value) {
    canBigger_ = value;
    if (value) {
        transform().SetLocalScale(glm::vec3(0.0f));
        if (breakShow) breakShow->SetActive(false);
        if (breakHide) breakHide->SetActive(true);
    } else if (PointManager* points = PointManager::Instance()) {
        // Using a ball costs one move: two writes, so listeners see the unclamped value first.
        points->SetNumberPoint(points->NumberPoint() - 1);
        points->SetNumberPoint(std::clamp(points->NumberPoint(), kMinMoves, kMaxMoves));
    }
}

void BallBehavior::Start() {
    // A ball the pool hands out again takes its per-frame step in the frame of the press that spawned
    // it; a ball built for the press gets its first step only in the next frame. The press frame is part
    // of the hold either way (one second at 3.0 per second is 3.2 and ten people), so a new ball makes
    // up that frame's growth now.
    if (canPoint && canBigger_ && engine::GameTime().frameCount() == enabledFrame + 1)
        Inflate(enabledFrameTime);
}

void BallBehavior::Update() {
    if (!canPoint) return;
    if (engine::Input::GetMouseButton(0) && canBigger_) {
        Move();
        Inflate(engine::GameTime().deltaTime());
    }
    if (engine::Input::GetMouseButtonUp(0) && canBigger_) {
        canPoint = false;
        SetCanBigger(false);
        CreatMan();
    }
}

void BallBehavior::Inflate(float dt) {
    if (isColliderLeft && isColliderRight) return;  // walls close on both sides: no spin, no growth
    transform().RotateAround(transform().position(), transform().up(), kSpinDegreesPerSecond * dt);
    transform().SetLocalScale(glm::vec3(numberBigger_));
    numberBigger_ += inflateSpeed * dt;
    SoundManager::Inflate(numberBigger_);
    if (text) text->text = std::to_string(CountCreatMan());
}

void BallBehavior::triggerExplosion() {
    canPoint = false;
    SetCanBigger(false);
    CreatMan();
}

glm::vec3 BallBehavior::GetPoint() const {
    engine::Camera* camera = mainCamera ? mainCamera : engine::Camera::main();
    if (!camera) return glm::vec3(transform().position().x, 0.0f, transform().position().z);
    const float d = glm::distance(camera->transform().position(), transform().position());
    const glm::vec2 pointer = engine::Input::mousePosition();
    const glm::vec3 p = camera->ScreenToWorldPoint(glm::vec3(pointer, d));
    const glm::vec3 f = camera->transform().forward();
    // Slide the point along the view direction onto the plane y = 1; a camera looking exactly level
    // has no such point, so the point is kept where it is.
    const float t = std::abs(f.y) > 1e-6f ? (kPointerPlaneHeight - p.y) / f.y : 0.0f;
    return {p.x + f.x * t, 0.0f, p.z + f.z * t};
}

void BallBehavior::GetOffSet() {
    offset = transform().position() - GetPoint();
}

void BallBehavior::Move() {
    const glm::vec3 q = GetPoint();
    float x = q.x + offset.x;
    float z = q.z + offset.z;
    const float y = q.y + offset.y;
    if (isColliderLeft && lastPos.x > x) x = lastPos.x;
    if (isColliderRight && lastPos.x < x) x = lastPos.x;
    if (!upMove) {
        engine::Log::Debug("balls", "1111111111111111");
        if (lastPos.z < z) z = lastPos.z;
    }
    if (!upMove2 && lastPos.z > z) {
        GetOffSet();
        z = lastPos.z;
    }
    const float s = transform().localScale().x;
    transform().SetPosition({x, y, z});
    // Past the surface's edges the offset is re-anchored, so this frame's corrections stay relative to
    // the pointer instead of being caught up later.
    if (!(x + s < limitMaxX && x - s > limitMinX)) GetOffSet();
    lastPos = transform().position();
}

int BallBehavior::CountCreatMan() const {
    // The inflation is a sum of per-frame steps; a hair of tolerance keeps rounding in that sum from
    // costing a person exactly at a step (one second at 3.0 per second is 3.2 and ten people).
    constexpr float kRoundingTolerance = 1e-4f;
    return static_cast<int>(
               std::trunc((numberBigger_ - kStartInflation) * kPeoplePerUnit + kRoundingTolerance)) +
           1;
}

void BallBehavior::Explosion(bool show, bool hide) {
    if (_particleSystem) _particleSystem->Play();
    if (breakShow) breakShow->SetActive(show);
    if (breakHide) breakHide->SetActive(hide);
}

void BallBehavior::CreatMan() {
    SoundManager::Play(GameSound::Burst);
    Explosion(false, false);
    if (_collider) _collider->SetEnabled(false);
    const int count = CountCreatMan();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* person = GetNewPeople(count);
        if (gameManager) gameManager->allPeople.emplace_back(person);
    }
    Invoke(&BallBehavior::DelayCollect, kCollectDelay);
}

engine::SceneObject* BallBehavior::GetNewPeople(int count) {
    const float r = transform().localScale().x * 0.5f;
    addAngle = static_cast<float>(360 / std::max(count, 1));  // integer division, as the ring is laid out
    if (static_cast<int>(peopleType) < 0 || static_cast<int>(peopleType) > 2) {
        engine::Log::Debug("balls", "传入数值出错！！！！！");
        return nullptr;
    }
    const auto key =
        static_cast<CreatTytpe>(static_cast<int>(CreatTytpe::people1) + static_cast<int>(peopleType));
    const glm::vec3 position = Test(r);
    if (!_poolManager) return nullptr;
    return _poolManager->CreatItem(key, peoplePrefab, peopleContainer, position);
}

glm::vec3 BallBehavior::Test(float x) {
    angle += addAngle;
    const float theta = angle * kDegToRad;
    // The clamp bounds the offset from the ball's centre, as the layout of a burst has always done.
    const float ox = std::clamp(GetRandomNumber(std::cos(theta) * x), limitMinX - kPeopleClampMargin,
                                limitMaxX - kPeopleClampMargin);
    const float oz = GetRandomNumber(std::sin(theta) * x);
    const glm::vec3 centre = transform().position();
    return {centre.x + ox, centre.y, centre.z + oz};
}

float BallBehavior::GetRandomNumber(float n) {
    return engine::Rng().Range(0.0f, n);
}

void BallBehavior::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != kHazardLayer || !canBigger_) return;
    SetCanBigger(false);
    SpillLiquid();
}

void BallBehavior::SpillLiquid() {
    VibratorManager::Trigger(engine::HapticKind::Selection);
    SoundManager::Play(GameSound::Spill);
    Explosion(true, false);
    if (_collider) _collider->SetEnabled(false);
    engine::SpriteRenderer* splash =
        breakShow ? breakShow->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    if (!splash) {
        if (_poolManager) _poolManager->CollectObject(&gameObject());
        return;
    }
    engine::tween::Fade(*splash, 0.0f, kSplashFadeSeconds)
        .OnComplete([self = engine::Ref<BallBehavior>(this)] {
            if (self && self->_poolManager) self->_poolManager->CollectObject(&self->gameObject());
        });
}

void BallBehavior::DelayCollect() {
    SetCanBigger(true);
    if (_poolManager) _poolManager->CollectObject(&gameObject());
}

}  // namespace game
