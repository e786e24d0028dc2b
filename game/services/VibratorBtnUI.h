#pragma once
// An optional toggle button for the haptics switch: it shows the switch with two sprites and flips
// it on click. On an iPad or iPod it hides itself.
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class VibratorBtnUI : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<VibratorBtnUI>& f);

    engine::Button* btn = nullptr;                      // the button on this object
    engine::Image* btnImg = nullptr;                    // the image on this object
    const engine::Sprite* vibratorOnSprite = nullptr;   // editor: shown while the switch is on
    const engine::Sprite* vibratorOffSprite = nullptr;  // editor: shown while the switch is off

private:
    void Create() override;
    void Start() override;
    void OnClick();
    void UpdateInfo(bool isVibratorEnable);

    bool _isFirstLoad = false;  // wired in the creation step; binds to the switch at the first frame
};

}  // namespace game
