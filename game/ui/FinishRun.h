#pragma once
// Developer runs that end every level by themselves (--finish win|lose): the result panels then press
// their own button after a pause, unless the built-in player (--autoplay) is there to press it.
#include "engine/runtime/GameHooks.h"

namespace game {

inline constexpr float kFinishPressSeconds = 2.0f;  // pause before a result panel presses its button

inline bool ResultPanelsPressThemselves() {
    const engine::GameHooks* hooks = engine::GameHooks::Find();
    return hooks && hooks->requests().finish != engine::FinishRequest::None && !hooks->requests().autoplay;
}

}  // namespace game
