#pragma once
// A group of enemies facing the crowd, with a label showing how many are left. It waits until a dye
// door releases it; then every enemy runs forward.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TextMesh;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class EnemyBehavior;

class EnemyContainer : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<EnemyContainer>& f);

    engine::TextMesh* text = nullptr;  // editor: the number of enemies left
    bool Trigger = false;              // the group has been released

    std::vector<EnemyBehavior*>& Enemy() { return enemyContainer; }
    // Releases the group, once.
    void TriggerMove();
    // An enemy of the group has broken: it leaves the group and the label follows.
    void Remove(EnemyBehavior& enemy);

private:
    void Start() override;
    void WriteCount();

    std::vector<EnemyBehavior*> enemyContainer;
};

}  // namespace game
