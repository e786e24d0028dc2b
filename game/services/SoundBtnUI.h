#pragma once
// A toggle button of the settings panel for the sound switch (or, with "music" set, the light music):
// a click turns the switch over; the child "off" mark (a red cross, as on the haptics button) shows
// while it is off.
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class SoundBtnUI : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<SoundBtnUI>& f);

    bool music = false;                      // editor: the music switch instead of the sound switch
    engine::SceneObject* offMark = nullptr;  // editor: shown while the switch is off

private:
    void Create() override;
    void Start() override;
    void OnClick();
    void ShowState(bool on);
};

}  // namespace game
