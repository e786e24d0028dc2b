#pragma once
// Places a ball's count label every frame, after the camera has moved, so that it reads clear of the
// targets' numbers. The label stands above the ball as it always has; when its screen rectangle there
// would cover a target's number it goes below the ball (toward the camera), else to its right, else to
// its left: the first place whose rectangle is clear, or else the one that covers least. The place is
// worked out from the ball's centre in world terms each frame, so the label never orbits with the
// ball's spin.
//
// On the ball object, whose BallBehavior names the label; the label sits on the ball's body (child 0).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}

namespace game {

class BallBehavior;

class BallCountPlacement : public engine::Component {
private:
    void Create() override;
    void OnEnable() override;
    void LateUpdate() override;

    BallBehavior* ball_ = nullptr;
    glm::vec3 centreLocal_{0.0f, 0.5f, 0.0f};  // the body's centre, in the ball's own units
    glm::vec3 aboveLocal_{0.0f, 1.35f, 0.0f};  // the label's place in the template, likewise
    // The targets' numbers of the level in play, found at each spawn (a level may go while a ball is held).
    std::vector<engine::Ref<const engine::TextMesh>> targetNumbers_;
};

}  // namespace game
