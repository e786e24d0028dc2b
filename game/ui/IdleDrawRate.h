#pragma once
// Lets a window draw less while the game waits on a screen where only slow ambient motion goes on (the
// start gate before a level's first press, a result panel), and nobody has touched anything for a
// while: the pictures then come at the idle rate. Any touch, press or pointer move brings the full
// rate back in the same frame.
//
//     { "type": "IdleDrawRate" }   on the UI canvas
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class IdleDrawRate : public engine::Component {
public:
    static constexpr double kIdlePicturesPerSecond = 12.0;
    static constexpr float kQuietSeconds = 2.0f;  // without input, before the idle rate

    bool idling() const { return idling_; }

private:
    void Update() override;
    void OnDisable() override;

    glm::vec2 pointer_{0.0f};
    float quiet_ = 0.0f;  // seconds without input
    bool idling_ = false;
};

}  // namespace game
