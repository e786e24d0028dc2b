#pragma once
// A ground piece a move gate raises: its local height goes to 1 over half a second.
#include "engine/core/Component.h"

namespace game {

class GroundUp : public engine::Component {
public:
    void UpGround();

    static constexpr float kRaisedHeight = 1.0f;
    static constexpr float kRaiseSeconds = 0.5f;
};

}  // namespace game
