#pragma once
// The panel shown when a level is won. Each time it appears it draws a reward (10 up to 15 x the
// stage cameras still in the level's list, upper bound excluded) and counts the figure up to it from
// the previous reward over 1.5 s. Its next button pays the full reward with a coin flight to the HUD's
// money icon, loads the next level and brings the HUD back. The HUD switches the panel on
// (StartPanel::Completed); the panel switches itself off.
#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/ui/CompletedPanelComponents.h"
#include "game/ui/UIManager.h"

namespace game {

class CompletedPanel : public CompletedPanelComponents, public UIPanelAccess<CompletedPanel> {
public:
    static void DeclareFields(engine::FieldList<CompletedPanel>& f);

    static constexpr int kMinReward = 10;
    static constexpr int kRewardPerCamera = 15;  // the reward is drawn below 15 x the cameras left
    static constexpr float kCountUpSeconds = 1.5f;

    engine::SceneObject* start = nullptr;  // editor: the HUD's object

    void OnNextButtonBtnClick();
    // The next level without paying the reward (for an animation event; nothing calls it).
    void Delay();

    int AddNumber() const { return addNumber; }  // this completion's reward
    int ShownNumber() const { return n; }        // the reward figure currently shown

protected:
    void BindButtonEvent() override;

private:
    void OnEnable() override;
    void NextLevelAndLeave();

    int addNumber = 0;
    engine::tween::Tween countUp;
    int n = 0;  // kept between completions: the next count-up starts from the previous reward
};

}  // namespace game
