#pragma once
// Developer runs that end every level by themselves (`--finish win|lose`): as soon as the intro has
// opened the HUD's start gate the level is won or lost, and a result panel's button is pressed a
// moment after the panel shows, unless the built-in player (`--autoplay`) is there to press it. In
// every other run this component sleeps.
#include "engine/core/Component.h"
#include "engine/runtime/GameHooks.h"

namespace game {

class StartPanel;

class FinishRun : public engine::Component {
public:
    static constexpr float kPressSeconds = 2.0f;  // pause before a result panel's button is pressed

private:
    void Create() override;
    void Update() override;

    void EndLevelAtTheStartGate(StartPanel& hud);
    void PressResultButton();

    engine::FinishRequest request = engine::FinishRequest::None;
    bool pressResults = false;  // the result panels are pressed here (no built-in player)
    bool resultShown = false;   // a result panel showed last frame
};

}  // namespace game
