#include "game/ui/FailPanel.h"

#include "engine/runtime/GameHooks.h"
#include "game/core/LevelManager.h"

namespace game {

void FailPanel::DeclareFields(engine::FieldList<FailPanel>& f) {
    f.Field("start", &FailPanel::start);
    UIPanel::DeclareFields(f);
}

void FailPanel::BindButtonEvent() {
    engine::Ref<FailPanel> self(this);
    if (tryAgainBtn)
        tryAgainBtn->onClick.AddListener([self] {
            if (self) self->OntryAgainBtnClick();
        });
}

void FailPanel::OnEnable() {
    // Developer runs that end every level by themselves (--finish) go on with the retry.
    if (const engine::GameHooks* hooks = engine::GameHooks::Find())
        if (hooks->requests().finish != engine::FinishRequest::None && !hooks->requests().autoplay)
            Invoke(&FailPanel::PressForFinish, kFinishPressSeconds);
}

void FailPanel::PressForFinish() {
    if (tryAgainBtn && gameObject().activeInHierarchy()) tryAgainBtn->Click();
}

void FailPanel::OntryAgainBtnClick() {
    if (LevelManager* levels = LevelManager::Instance()) levels->TryAgin();
    if (start) start->SetActive(true);
    gameObject().SetActive(false);
}

}  // namespace game
