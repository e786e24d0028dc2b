#pragma once
// Gives every level a world: a level whose file names no CourseTheme gets the default one (the meadow)
// added to its root as soon as it is in play, so no level floats in an empty sky.
//
//     { "type": "ThemeFallback" }   on one object of the game scene (the main camera)
#include "engine/core/Component.h"

namespace game {

class LevelItem;

class ThemeFallback : public engine::Component {
private:
    void Update() override;

    const LevelItem* seen_ = nullptr;  // the level last looked at
};

}  // namespace game
