#pragma once
// Level 1's hand shows the hold before the first press: it presses on the course, stays down while a
// ball grows under its finger, and lets go, again and again while the start gate waits. The player's
// first press ends the show, and the hand follows the finger from then on (HandFollow); while a mouse
// moves over the window the show gives way too, and it comes back once the pointer has rested a while.
//
//     { "type": "HoldDemo", "ball": "Tutorial/HoldBall", "at": [0, -300] }   on the hand
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class HoldDemo : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<HoldDemo>& f);

    engine::SceneObject* ball = nullptr;  // the ball that grows under the finger (an image)
    glm::vec2 at{0.0f, -300.0f};          // where the hand presses, in its canvas's units

    bool showing() const { return showing_; }

    // One show: down, the hold, up, a pause.
    static constexpr float kDownSeconds = 0.3f;
    static constexpr float kHoldSeconds = 1.3f;
    static constexpr float kUpSeconds = 0.3f;
    static constexpr float kPauseSeconds = 0.6f;
    static constexpr float kPressedScale = 0.85f;
    static constexpr float kRestSeconds = 1.5f;  // the pointer still this long: the show comes back

private:
    void Start() override;
    void LateUpdate() override;
    void Stop();

    bool done_ = false;  // the player has pressed: the show is over for this level
    bool showing_ = false;
    float clock_ = 0.0f;  // seconds into the current show
    glm::vec2 pointer_{-1.0f};
    float pointerRest_ = kRestSeconds;  // seconds the pointer has not moved
    engine::Image* ballImage_ = nullptr;
};

}  // namespace game
