/*
 * Runs the reward screen: appearing draws the amount and starts the count-up, and the next button
 * hands the amount to MoneyManager and moves on. The click and Delay share NextLevelAndLeave,
 * which changes the level and swaps this panel for the HUD. addNumber is the full reward from the
 * start while n trails it as the shown figure, so a click in mid-count still pays everything.
 */
#include "game/ui/CompletedPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyManager.h"
#include "game/services/SoundManager.h"

namespace game {

void CompletedPanel::DeclareFields(engine::FieldList<CompletedPanel>& f) {
    UIPanel::DeclareFields(f);
    f.Field("start", &CompletedPanel::start);
    f.Field("button", &CompletedPanel::button);
}

void CompletedPanel::BindButtonEvent() {
    engine::Ref<CompletedPanel> self(this);
    if (NextButtonBtn)
        NextButtonBtn->onClick.AddListener([self] {
            if (self) self->OnNextButtonBtnClick();
        });
}

void CompletedPanel::OnEnable() {
    SoundManager::Play(GameSound::Completed);
    if (button) button->interactable = true;
    int cameras = 0;
    if (CameraManager* director = CameraManager::Instance())
        cameras = static_cast<int>(director->cameraContainer().size());
    // With 2 cameras left the reward is 10 to 29.
    addNumber = engine::Rng().Range(kMinReward, kRewardPerCamera * cameras);
    // A count-up left from an earlier showing would otherwise keep writing n alongside the new
    // one.
    countUp.Kill();
    countUp = engine::tween::To(
        *this, [this] { return n; },
        [this](int value) {
            // Ticks only when the whole number changes. The factor climbs to 1.5 at the full
            // reward: for 20, a value of 10 gives 1.25. The max keeps the divisor above zero.
            if (value != n)
                SoundManager::Play(GameSound::RewardTick, 1.0f + 0.5f * value / std::max(addNumber, 1));
            n = value;
            if (engine::Text* figure = RewardNumberText()) figure->text = std::to_string(value);
        },
        addNumber, kCountUpSeconds);
}

void CompletedPanel::OnNextButtonBtnClick() {
    if (MoneyManager* money = MoneyManager::Instance()) {
        glm::vec2 from(0.0f);
        if (engine::Text* figure = RewardNumberText())
            if (auto* rect = figure->rectTransform()) from = rect->anchoredPosition();
        money->AddMoneyCompanel(addNumber, from);
    }
    if (button) button->interactable = false;
    NextLevelAndLeave();
}

void CompletedPanel::Delay() {
    NextLevelAndLeave();
}

void CompletedPanel::NextLevelAndLeave() {
    if (LevelManager* levels = LevelManager::Instance()) levels->NextLevel();
    if (start) start->SetActive(true);
    gameObject().SetActive(false);
}

}  // namespace game
