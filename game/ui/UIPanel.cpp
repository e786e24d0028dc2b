/*
 * Shows and hides a panel in two layers: Show and Hide record the arguments and the shown flag,
 * then hand over to the virtual LShow and LHide, which switch the object. The callbacks are stored
 * separately and run from the Invoke methods. Child lookup by path ends in FindElementObject.
 */
#include "game/ui/UIPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/services/SoundManager.h"

namespace game {

void UIPanel::Create() {
    panelRect = dynamic_cast<engine::RectTransform*>(&transform());
    isShowIng = true;
    SoundManager::Prepare();  // the sounds are made with the scene, not at the first press
    // Every button of a panel answers a click with the same soft click.
    for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true))
        button->onClick.AddListener([] { SoundManager::Play(GameSound::Button); });
}

UIPanel* UIPanel::Show(const std::vector<std::any>& args) {
    if (!args.empty()) Args = args;
    // Callbacks last until the next Show, so attach them after this call, as in
    // Show(args)->OnPanelHide(action); one set earlier is dropped here.
    onPanelHide_ = nullptr;
    onPanelShow_ = nullptr;
    isShowIng = true;
    LShow();
    return this;
}

UIPanel* UIPanel::Hide(const std::any& arg) {
    hideArg = arg;
    isShowIng = false;
    LHide();
    return this;
}

UIPanel* UIPanel::OnPanelShow(ShowAction action) {
    onPanelShow_ = std::move(action);
    return this;
}

UIPanel* UIPanel::OnPanelHide(HideAction action) {
    onPanelHide_ = std::move(action);
    return this;
}

void UIPanel::InvokeShowAction() {
    if (onPanelShow_) onPanelShow_();
}

void UIPanel::InvokeHideAction() {
    if (onPanelHide_) onPanelHide_(hideArg);
}

void UIPanel::LShow() {
    gameObject().SetActive(true);
}

// An override that skips this base version must call InvokeHideAction itself, or the hide callback
// does not run.
void UIPanel::LHide() {
    gameObject().SetActive(false);
    InvokeHideAction();
}

engine::SceneObject* UIPanel::FindElementObject(std::string_view path) const {
    engine::Transform* found = transform().Find(path);
    if (!found) {
        std::string where(path);
        if (reportedMissing_.insert(where).second)  // once per path: getters may run every frame
            engine::Log::Warning("ui",
                                 "ui: panel '" + gameObject().name() + "' has no child at '" + where + "'");
        return nullptr;
    }
    return &found->gameObject();
}

}  // namespace game
