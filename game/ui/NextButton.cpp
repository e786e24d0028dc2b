/*
 * Adds no fields of its own to those of UIPanel.
 */
#include "game/ui/NextButton.h"

namespace game {

void NextButton::DeclareFields(engine::FieldList<NextButton>& f) {
    UIPanel::DeclareFields(f);
}

}  // namespace game
