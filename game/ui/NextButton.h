#pragma once
// A passive panel that only carries a text label; nothing in the game shows, hides or reads it. It is
// registered like every panel, so it can be reached by its class name.
#include "engine/content/Fields.h"
#include "game/ui/NextButtonComponents.h"
#include "game/ui/UIManager.h"

namespace game {

class NextButton : public NextButtonComponents, public UIPanelAccess<NextButton> {
public:
    static void DeclareFields(engine::FieldList<NextButton>& f);

protected:
    void BindButtonEvent() override {}
};

}  // namespace game
