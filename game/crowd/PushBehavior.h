#pragma once
// A pusher block on the course: the crowd pushes it along (0.05 further along its local z per
// distinct person) and, once enough different people have pushed it, its barrier part collapses.
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextMesh;
class Transform;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class PeopleBehavior;

class PushBehavior : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<PushBehavior>& f);

    // Counts one person at this block (once per person).
    void addPeople(PeopleBehavior* people);

    int needPeople() const { return needPeople_; }

    static constexpr float kSlidePerPerson = 0.05f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kCollapseSeconds = 1.0f;

private:
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::TextMesh* text = nullptr;
    int needPeople_ = 0;
    std::vector<PeopleBehavior*> container;
    engine::tween::Tween tween;
    engine::Transform* narrowTransform = nullptr;
};

}  // namespace game
