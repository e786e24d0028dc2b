#pragma once
// The completed panel's child elements, found by path below the panel's object: the title box
// "UPBackGround" with "UPBackGround/Completed", the reward box "RewardBackground" with its icon
// "rewardIncon" and the figure box "RewardNumberBakground" ("MoneyIcon", "RewardNumber"), and the
// next button "NextButton" with its label "NextButton/Next". The next button is looked up in the
// creation step, before BindButtonEvent; the rest lazily.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IUIPanelComponents.h"
#include "game/ui/UIPanel.h"

namespace game {

class CompletedPanelComponents : public UIPanel, public IUIPanelComponents {
protected:
    void Create() override;

    engine::Image* UPBackGroundImg() { return FindElement(_uPBackGroundImg, "UPBackGround"); }
    engine::Text* CompletedText() { return FindElement(_completedText, "UPBackGround/Completed"); }
    engine::Image* RewardBackgroundImg() { return FindElement(_rewardBackgroundImg, "RewardBackground"); }
    engine::Image* rewardInconImg() { return FindElement(_rewardInconImg, "RewardBackground/rewardIncon"); }
    engine::Image* RewardNumberBakgroundImg() {
        return FindElement(_rewardNumberBakgroundImg, "RewardBackground/RewardNumberBakground");
    }
    engine::Image* MoneyIconImg() {
        return FindElement(_moneyIconImg, "RewardBackground/RewardNumberBakground/MoneyIcon");
    }
    engine::Text* RewardNumberText() {
        return FindElement(_rewardNumberText, "RewardBackground/RewardNumberBakground/RewardNumber");
    }
    engine::Image* NextButtonImg() { return FindElement(_nextButtonImg, "NextButton"); }
    engine::Text* NextText() { return FindElement(_nextText, "NextButton/Next"); }

    engine::Ref<engine::Button> NextButtonBtn;  // "NextButton"
    engine::Button* button = nullptr;           // editor: enabled on show, disabled after the click

private:
    engine::Ref<engine::Image> _uPBackGroundImg;
    engine::Ref<engine::Text> _completedText;
    engine::Ref<engine::Image> _rewardBackgroundImg;
    engine::Ref<engine::Image> _rewardInconImg;
    engine::Ref<engine::Image> _rewardNumberBakgroundImg;
    engine::Ref<engine::Image> _moneyIconImg;
    engine::Ref<engine::Text> _rewardNumberText;
    engine::Ref<engine::Image> _nextButtonImg;
    engine::Ref<engine::Text> _nextText;
};

}  // namespace game
