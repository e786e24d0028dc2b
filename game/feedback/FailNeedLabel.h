#pragma once
// On the failed panel: how many people the stage's target still needed ("7 MORE NEEDED"), so the
// player knows how close the level was. Written each time the panel shows; hidden when no target of
// the level still needs anyone.
//
//     { "type": "FailNeedLabel" }   beside a Text
#include "engine/core/Component.h"

namespace game {

class FailNeedLabel : public engine::Component {
public:
    // How many people the target of the stage in play still needs (0 when none does).
    static int StillNeeded();

private:
    void OnEnable() override;
};

}  // namespace game
