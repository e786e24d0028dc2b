#pragma once
// What a run reports at its end (`--report`): the crowd, the balls, the current target, the reward box
// and how many levels were completed and failed. It watches the result panels to count outcomes.
#include "engine/core/Component.h"

namespace game {

class PlayReport : public engine::Component {
public:
    int completedCount() const { return completed; }
    int failedCount() const { return failed; }

private:
    void Create() override;
    void LateUpdate() override;

    int completed = 0;
    int failed = 0;
    bool completedShown = false;
    bool failedShown = false;
};

}  // namespace game
