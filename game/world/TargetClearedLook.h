#pragma once
// Shows that a stage's target is cleared while it drives on: when its count reaches zero its block
// turns green and a green tick pops up where the number was, as the number shrinks away.
//
//     { "type": "TargetClearedLook", "block": "Block", "mark": "Tick" }
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
class SceneObject;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class Targe;

class TargetClearedLook : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<TargetClearedLook>& f);

    engine::MeshRenderer* block = nullptr;
    engine::SceneObject* mark = nullptr;  // hidden until the clear
    glm::vec4 clearedColor{0.30f, 0.85f, 0.45f, 1.0f};

    bool shown() const { return shown_; }

    static constexpr float kPopSeconds = 0.35f;
    static constexpr float kMarkDelaySeconds = 1.0f;  // when the target's number starts to shrink

private:
    void Start() override;
    void Update() override;
    void ShowMark();

    Targe* target_ = nullptr;
    bool shown_ = false;
};

}  // namespace game
