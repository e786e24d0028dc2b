/*
 * Plays the failure sound on each activation; on a try-again click it asks the level manager for
 * the retry, switches the HUD's object on and then itself off.
 */
#include "game/ui/FailPanel.h"

#include "game/core/LevelManager.h"
#include "game/services/SoundManager.h"

namespace game {

void FailPanel::DeclareFields(engine::FieldList<FailPanel>& f) {
    f.Field("start", &FailPanel::start);
    UIPanel::DeclareFields(f);
}

void FailPanel::BindButtonEvent() {
    // The checked reference makes a click do nothing once the panel is gone.
    engine::Ref<FailPanel> self(this);
    if (tryAgainBtn)
        tryAgainBtn->onClick.AddListener([self] {
            if (self) self->OntryAgainBtnClick();
        });
}

void FailPanel::OnEnable() {
    SoundManager::Play(GameSound::Failed);
}

void FailPanel::OntryAgainBtnClick() {
    if (LevelManager* levels = LevelManager::Instance()) levels->TryAgin();
    if (start) start->SetActive(true);
    gameObject().SetActive(false);
}

}  // namespace game
