/*
 * Ties a UI button to the haptics switch in two steps: creation finds the components and listens
 * for clicks, and the first frame subscribes to the switch. A click does not change the sprite
 * itself; it flips the switch, whose announcement comes back through UpdateInfo.
 */
#include "game/services/VibratorBtnUI.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/services/VibratorManager.h"

namespace game {

void VibratorBtnUI::DeclareFields(engine::FieldList<VibratorBtnUI>& f) {
    f.Field("vibratorOnSprite", &VibratorBtnUI::vibratorOnSprite);
    f.Field("vibratorOffSprite", &VibratorBtnUI::vibratorOffSprite);
}

void VibratorBtnUI::Create() {
    btn = gameObject().GetComponent<engine::Button>();
    btnImg = gameObject().GetComponent<engine::Image>();
    // Returning here leaves _isFirstLoad false, so Start does nothing on these devices even if the
    // object is activated later.
    if (VibratorManager::IsiPadOriPod()) {
        gameObject().SetActive(false);
        return;
    }
    engine::Ref<VibratorBtnUI> self(this);
    if (btn)
        btn->onClick.AddListener([self] {
            if (VibratorBtnUI* button = self.get()) button->OnClick();
        });
    _isFirstLoad = true;
}

void VibratorBtnUI::Start() {
    if (!_isFirstLoad) return;
    _isFirstLoad = false;
    // The switch's listeners stay for the whole run; this button may not.
    engine::Ref<VibratorBtnUI> self(this);
    // Binding also delivers the current state at once, which gives the button its first sprite
    // without waiting for a change.
    VibratorManager::BindEvent([self](bool on) {
        if (VibratorBtnUI* button = self.get()) button->UpdateInfo(on);
    });
}

void VibratorBtnUI::OnClick() {
    VibratorManager::Switch();
    VibratorManager::Trigger(engine::HapticKind::Selection);  // felt only when just switched on
}

void VibratorBtnUI::UpdateInfo(bool isVibratorEnable) {
    if (!btnImg) return;
    btnImg->sprite = nullptr;
    btnImg->sprite = isVibratorEnable ? vibratorOnSprite : vibratorOffSprite;
}

}  // namespace game
