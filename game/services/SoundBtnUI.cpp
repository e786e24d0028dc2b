/*
 * Joins a button to one of two stored switches. The music variant reads its state at start and
 * after each click, while the sound variant listens for changes, so several such buttons stay in
 * step.
 */
#include "game/services/SoundBtnUI.h"

#include "engine/ui/Button.h"
#include "game/services/SoundManager.h"

namespace game {

void SoundBtnUI::DeclareFields(engine::FieldList<SoundBtnUI>& f) {
    f.Field("music", &SoundBtnUI::music);
    f.Field("offMark", &SoundBtnUI::offMark);
}

void SoundBtnUI::Create() {
    engine::Ref<SoundBtnUI> self(this);
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
}

void SoundBtnUI::Start() {
    if (music) {
        ShowState(SoundManager::MusicEnable());
        return;
    }
    // The switch's listeners stay for the whole run; this button may not.
    engine::Ref<SoundBtnUI> self(this);
    // Binding also calls the listener at once, which sets the mark's first state.
    SoundManager::BindEvent([self](bool on) {
        if (self) self->ShowState(on);
    });
}

void SoundBtnUI::OnClick() {
    if (music) {
        SoundManager::SwitchMusic();
        ShowState(SoundManager::MusicEnable());
    } else {
        // No redraw here: the listener bound in Start does it.
        SoundManager::Switch();
    }
}

void SoundBtnUI::ShowState(bool on) {
    if (offMark) offMark->SetActive(!on);
}

}  // namespace game
