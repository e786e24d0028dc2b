#pragma once
// The hand on the HUD canvas that shows the player where to press: it follows the pointer and rocks
// its finger at each press (at most once every 0.3 s).
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class HandFollow : public engine::Component {
public:
    // Moves the hand to the pointer.
    void FollowMouseMove();

    static constexpr float kRockCoolDown = 0.3f;

private:
    void Start() override;
    void Update() override;
    void RockFinger();

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    glm::vec2 pos{0.0f};
    engine::Camera* _camera = nullptr;
    engine::RectTransform* canvasRectTransform = nullptr;
    float timer = 0.0f;
};

}  // namespace game
