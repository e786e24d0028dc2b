#pragma once
// The passive NextButton panel's one element: the text label "Next".
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/IUIPanelComponents.h"
#include "game/ui/UIPanel.h"

namespace game {

class NextButtonComponents : public UIPanel, public IUIPanelComponents {
protected:
    engine::Text* NextText() { return FindElement(_nextText, "Next"); }

private:
    engine::Ref<engine::Text> _nextText;
};

}  // namespace game
