#pragma once
// Slides the upgrade group ("LevelUp") into view: each time its object is activated its rectangle
// moves to local x = 0 over 1 s. The HUD slides the group out to x = -750 when play starts, so the
// next level's group comes in from the left.
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace game {

class LevelUpPos : public engine::Component {
public:
    static constexpr float kShownX = 0.0f;
    static constexpr float kSlideSeconds = 1.0f;

    engine::RectTransform* rect = nullptr;  // its own rectangle, taken on creation

private:
    void Create() override;
    void OnEnable() override;
};

}  // namespace game
