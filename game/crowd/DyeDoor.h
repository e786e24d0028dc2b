#pragma once
// A rippling gate on the last stretch: every person walking through is recoloured with the door's
// material and registered as heading for the reward box; the first passage releases the door's enemy
// group half a second later.
#include "engine/core/Component.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class EnemyContainer;
class GameManager;

class DyeDoor : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<DyeDoor>& f);

    EnemyContainer* enemyContainer = nullptr;  // editor: the group this door releases

    static constexpr int kPeopleLayer = 9;
    static constexpr float kReleaseDelay = 0.5f;

private:
    void Create() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void startMove();

    engine::Transform* meshSelf = nullptr;
    engine::Material* material = nullptr;  // editor: the dye
    engine::MeshRenderer* skinnedRenderer = nullptr;
    GameManager* gameManager = nullptr;
    bool trigger = false;
};

}  // namespace game
