#pragma once
// The HUD's child elements, found by path below the panel's own object. The buttons are looked up in
// the creation step (before BindButtonEvent); everything else lazily by its getter, which returns the
// cached element while it is alive and otherwise finds it again.
//
//   "setBakground"               settings button (image + button)
//   "setBakground/Image"         its gear picture
//   "MoneyBackGround"            money box; "MoneyBackGround/MoneyIcon", "MoneyBackGround/MoneyNumber"
//   "Level"                      level label
//   "Move"                       moves box; "Move/MoveIcon", "Move/MoveNumber" (moves left)
//   "LevelUp"                    upgrade group: "LevelUp/MovesUp", "LevelUp/SpeedUp", "LevelUp/IncomeUp",
//                                each with a "NeedMoney" price label
//   "StartIncon"                 start icon (image + button)
//   "CoinTweenPanel"             the coin-fly panel
//   "VibBtn", "VibBtn/offVib"    haptics button and the mark shown over it while haptics are off
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IUIPanelComponents.h"
#include "game/ui/UIPanel.h"

namespace game {

class StartPanelComponents : public UIPanel, public IUIPanelComponents {
public:
    engine::Image* MoneyIconImg() { return FindElement(_moneyIconImg, "MoneyBackGround/MoneyIcon"); }
    engine::Text* MoveNumberText() { return FindElement(_moveNumberText, "Move/MoveNumber"); }
    engine::Text* MoveNeedMoney() { return FindElement(moveNeedMoney, "LevelUp/MovesUp/NeedMoney"); }
    engine::Text* SpeedNeedMoney() { return FindElement(speedNeedMoney, "LevelUp/SpeedUp/NeedMoney"); }
    engine::Text* IncomeNeedMoney() { return FindElement(incomeNeedMoney, "LevelUp/IncomeUp/NeedMoney"); }
    engine::Image* StartInconImg() { return FindElement(_startInconImg, "StartIncon"); }
    engine::SceneObject* LevelUp() { return FindElement(levelUp, "LevelUp"); }
    engine::Transform* CoinPanel() { return FindElement(coinPanel, coinPanelOwner, "CoinTweenPanel"); }

    engine::Transform* coinPanel = nullptr;  // "CoinTweenPanel", the coin-fly panel
    engine::Ref<engine::Button> SpeedUp;     // "LevelUp/SpeedUp"
    engine::Ref<engine::Button> IncomeUp;    // "LevelUp/IncomeUp"

protected:
    void Create() override;

    engine::Image* setBakgroundImg() { return FindElement(_setBakgroundImg, "setBakground"); }
    engine::Image* ImageImg() { return FindElement(_imageImg, "setBakground/Image"); }
    engine::Image* MoneyBackGroundImg() { return FindElement(_moneyBackGroundImg, "MoneyBackGround"); }
    engine::Text* MoneyNumberText() { return FindElement(_moneyNumberText, "MoneyBackGround/MoneyNumber"); }
    engine::Text* LevelText() { return FindElement(_levelText, "Level"); }
    engine::Image* MoveImg() { return FindElement(_moveImg, "Move"); }
    engine::Text* MoveIconText() { return FindElement(_moveIconText, "Move/MoveIcon"); }
    engine::SceneObject* OffVib() { return FindElement(offVib, "VibBtn/offVib"); }

    engine::Ref<engine::Button> setBakgroundBtn;  // "setBakground"
    engine::Ref<engine::Button> MoveUp;           // "LevelUp/MovesUp"
    engine::Ref<engine::Button> StartInconBtn;    // "StartIncon"
    engine::Ref<engine::Button> vibButton;        // "VibBtn"

private:
    engine::Ref<engine::Image> _setBakgroundImg;
    engine::Ref<engine::Image> _imageImg;
    engine::Ref<engine::Image> _moneyBackGroundImg;
    engine::Ref<engine::Image> _moneyIconImg;
    engine::Ref<engine::Text> _moneyNumberText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Image> _moveImg;
    engine::Ref<engine::Text> _moveIconText;
    engine::Ref<engine::Text> _moveNumberText;
    engine::Ref<engine::Text> moveNeedMoney;
    engine::Ref<engine::Text> speedNeedMoney;
    engine::Ref<engine::Text> incomeNeedMoney;
    engine::Ref<engine::Image> _startInconImg;
    engine::Ref<engine::SceneObject> levelUp;
    engine::Ref<engine::SceneObject> coinPanelOwner;  // liveness of coinPanel
    engine::Ref<engine::SceneObject> offVib;
};

}  // namespace game
