/*
 * Finds the button before binding, because BindButtonEvent skips a null one.
 */
#include "game/ui/FailPanelComponents.h"

namespace game {

void FailPanelComponents::Create() {
    UIPanel::Create();
    tryAgainBtn = FindElement<engine::Button>("tryAgain");
    BindButtonEvent();
}

}  // namespace game
