/*
 * Looks up the next button before BindButtonEvent, which needs it to attach the click.
 */
#include "game/ui/CompletedPanelComponents.h"

namespace game {

void CompletedPanelComponents::Create() {
    UIPanel::Create();
    NextButtonBtn = FindElement<engine::Button>("NextButton");
    BindButtonEvent();
}

}  // namespace game
