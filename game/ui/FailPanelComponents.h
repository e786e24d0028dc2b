#pragma once
// The failed panel's child elements, found by path below the panel's object: the title box
// "UPBackGround" with "UPBackGround/Completed", and the try-again button "tryAgain" with its label
// "tryAgain/Try". The button is looked up in the creation step, before BindButtonEvent; the rest lazily.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IUIPanelComponents.h"
#include "game/ui/UIPanel.h"

namespace game {

class FailPanelComponents : public UIPanel, public IUIPanelComponents {
protected:
    void Create() override;

    engine::Image* UPBackGroundImg() { return FindElement(_uPBackGroundImg, "UPBackGround"); }
    engine::Text* CompletedText() { return FindElement(_completedText, "UPBackGround/Completed"); }
    engine::Image* tryAgainImg() { return FindElement(_tryAgainImg, "tryAgain"); }
    engine::Text* TryText() { return FindElement(_tryText, "tryAgain/Try"); }

    engine::Ref<engine::Button> tryAgainBtn;  // "tryAgain"

private:
    engine::Ref<engine::Image> _uPBackGroundImg;
    engine::Ref<engine::Text> _completedText;
    engine::Ref<engine::Image> _tryAgainImg;
    engine::Ref<engine::Text> _tryText;
};

}  // namespace game
