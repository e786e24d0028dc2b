/*
 * Enters the UI's component classes in the engine's component registry, each under a text name
 * equal to its class name without the namespace. It creates no objects and files no panels: the
 * UIManager collects panel instances from the canvas later, in its own Init.
 */
#include "game/ui/RegisterUi.h"
#include "game/ui/IdleDrawRate.h"

#include "game/ui/CoinTween.h"
#include "game/ui/CoinTweenPanel.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/InconAnimator.h"
#include "game/ui/LevelUpPos.h"
#include "game/ui/NextButton.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelIgnoreComponent.h"
#include "game/ui/UIPanelScriptNameSet.h"
#include "game/ui/tween/PimTweenAnchorPosDriver.h"
#include "game/ui/tween/PimTweenColorDriver.h"
#include "game/ui/tween/PimTweenPositionDriver.h"
#include "game/ui/tween/PimTweenRotationDriver.h"
#include "game/ui/tween/PimTweenScaleDriver.h"

namespace game {

// The names are literals, so renaming a class leaves its registered name unchanged, whereas the
// UIManager's key for a panel follows the C++ type.
void RegisterUiComponents(engine::ComponentRegistry& registry) {
    // Panel framework.
    registry.Register<UIManager>("UIManager");
    // A marker without fields: its presence on an object is all it conveys.
    registry.Register<UIPanelIgnoreComponent>("UIPanelIgnoreComponent");
    registry.Register<UIPanelScriptNameSet>("UIPanelScriptNameSet");
    // Tween drivers (normally added by code on first use).
    registry.Register<PimTweenScaleDriver>("PimTweenScaleDriver");
    registry.Register<PimTweenPositionDriver>("PimTweenPositionDriver");
    registry.Register<PimTweenRotationDriver>("PimTweenRotationDriver");
    // Moves a rectangle's anchored position, so its object needs a rectangle transform; the
    // position driver above works on world or local position.
    registry.Register<PimTweenAnchorPosDriver>("PimTweenAnchorPosDriver");
    registry.Register<PimTweenColorDriver>("PimTweenColorDriver");
    // The HUD and the result panels.
    registry.Register<StartPanel>("StartPanel");
    registry.Register<InconAnimator>("InconAnimator");
    registry.Register<LevelUpPos>("LevelUpPos");
    registry.Register<CompletedPanel>("CompletedPanel");
    registry.Register<FailPanel>("FailPanel");
    registry.Register<NextButton>("NextButton");
    // Coin-fly effect.
    registry.Register<CoinTweenPanel>("CoinTweenPanel");
    registry.Register<CoinTween>("CoinTween");
    registry.Register<IdleDrawRate>("IdleDrawRate");
}

}  // namespace game
