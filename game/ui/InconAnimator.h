#pragma once
// An endless pulse of an icon: from its first frame on, its scale swings between its own scale and
// 1.1 over 1 s each way, linearly (the start icon carries it).
#include "engine/core/Component.h"

namespace game {

class InconAnimator : public engine::Component {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 1.0f;

private:
    void Start() override;
};

}  // namespace game
