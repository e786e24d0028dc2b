/*
 * Looks up the HUD's buttons by path, then calls BindButtonEvent. That call must stay last:
 * StartPanel's binding skips null buttons, which would leave them without a listener.
 */
#include "game/ui/StartPanelComponents.h"

namespace game {

void StartPanelComponents::Create() {
    UIPanel::Create();
    setBakgroundBtn = FindElement<engine::Button>("setBakground");
    StartInconBtn = FindElement<engine::Button>("StartIncon");
    SpeedUp = FindElement<engine::Button>("LevelUp/SpeedUp");
    MoveUp = FindElement<engine::Button>("LevelUp/MovesUp");
    IncomeUp = FindElement<engine::Button>("LevelUp/IncomeUp");
    vibButton = FindElement<engine::Button>("VibBtn");
    BindButtonEvent();
}

}  // namespace game
