#pragma once
// One enemy of a group: once released it runs forward; the first person it touches breaks, and so
// does the enemy (every person touched in that same physics step breaks too).
#include "engine/core/Component.h"

namespace engine {
class Animator;
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class EnemyContainer;
class GameManager;

class EnemyBehavior : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<EnemyBehavior>& f);

    bool startMove = false;  // running

    // Starts this enemy, once.
    void TriggerMove();

    static constexpr float kRunSpeed = 4.0f;

private:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Explosion();

    engine::ParticleSystem* _particleSystem = nullptr;
    engine::SpriteRenderer* image = nullptr;
    engine::Animator* animator = nullptr;
    engine::SceneObject* breakShow = nullptr;
    engine::SceneObject* breakHide1 = nullptr;
    engine::SceneObject* breakHide2 = nullptr;
    EnemyContainer* enemyContainer = nullptr;
    GameManager* gameManager = nullptr;
};

}  // namespace game
