#pragma once
// The component on every ball. While the pointer stays down the ball follows it over the ground, spins
// about its own up axis, inflates at a constant rate and shows on its label how many people it holds.
// On release it bursts into that many people and returns to the pool a second later; a held ball that
// touches a hazard (layer 10) spills instead: nobody is released, a splash fades out and the ball goes
// back to the pool. Either way the ball costs one move.
//
// Children of a ball template: 0 the intact body (`breakHide`), 1 the splash (`breakShow`, holding the
// sprite that fades). The ball object carries its collider, a BallControll, a TextMesh label and a
// particle effect.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Enumerations.h"

namespace engine {
class Camera;
class Collider;
class ParticleSystem;
class SceneObject;
class Template;
class TextMesh;
class Transform;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class GameManager;
class PoolManager;

class BallBehavior : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<BallBehavior>& f);

    PeopleType peopleType = PeopleType::blue;  // colour of the ball and of the people it releases
    engine::TextMesh* text = nullptr;          // editor: shows the count while the ball inflates
    float inflateSpeed = 3.0f;                 // inflation per second, given at spawn
    bool isColliderLeft = false;               // a wall is close on the -x side
    bool isColliderRight = false;              // a wall is close on the +x side
    bool upMove = true;                        // false while a wall is close in +z
    bool upMove2 = true;                       // false while a wall is close in -z
    float limitMinX = 0.0f;                    // world x of the left edge of the surface spawned on
    float limitMaxX = 0.0f;                    // world x of its right edge
    bool canPoint = false;                     // the ball answers the pointer

    // offset = ball position - the pointer's ground point.
    void GetOffSet();
    // The release sequence without a pointer.
    void triggerExplosion();

    bool canBigger() const { return canBigger_; }
    float numberBigger() const { return numberBigger_; }
    // trunc((numberBigger - 0.2) * 3) + 1: the people this ball holds.
    int CountCreatMan() const;

    static constexpr float kStartInflation = 0.2f;
    static constexpr float kSpinDegreesPerSecond = 200.0f;
    static constexpr int kHazardLayer = 10;

private:
    void Create() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void SetCanBigger(bool value);
    void Move();
    // One held frame's spin, growth and label, unless walls are close on both sides.
    void Inflate(float dt);
    glm::vec3 GetPoint() const;
    void CreatMan();
    void SpillLiquid();
    void Explosion(bool show, bool hide);
    void DelayCollect();
    engine::SceneObject* GetNewPeople(int count);
    glm::vec3 Test(float x);
    static float GetRandomNumber(float n);

    glm::vec3 offset{0.0f, 0.0f, 1.0f};
    engine::Camera* mainCamera = nullptr;
    bool canBigger_ = true;
    engine::SceneObject* breakShow = nullptr;
    engine::SceneObject* breakHide = nullptr;
    float numberBigger_ = kStartInflation;
    PoolManager* _poolManager = nullptr;
    engine::Transform* peopleContainer = nullptr;
    const engine::Template* peoplePrefab = nullptr;
    GameManager* gameManager = nullptr;
    engine::ParticleSystem* _particleSystem = nullptr;  // editor: played at a burst or a spill
    engine::Collider* _collider = nullptr;
    glm::vec3 lastPos{0.0f};
    long enabledFrame = -1;         // the frame of the last activation (the spawning press)
    float enabledFrameTime = 0.0f;  // and its frame time
    float angle = 0.0f;             // of the last person placed by this ball object; never reset
    float addAngle = 0.0f;          // between the people of the current burst
};

}  // namespace game
