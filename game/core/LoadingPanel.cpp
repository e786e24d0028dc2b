#include "game/core/LoadingPanel.h"

#include "engine/core/Engine.h"

namespace game {

void LoadingPanel::DeclareFields(engine::FieldList<LoadingPanel>& f) {
    f.Field("loadingProgressText", &LoadingPanel::loadingProgressText);
    f.Field("loadingProgressBar", &LoadingPanel::loadingProgressBar);
}

void LoadingPanel::Create() {
    // The bar shows the progress through its fill amount, which only a filled image draws.
    if (loadingProgressBar) loadingProgressBar->type = engine::ImageType::Filled;
}

void LoadingPanel::Update() {
    if (_isSceneLoading) return;
    _timer += engine::GameTime().deltaTime();
    // The image clamps the last frame's overshoot.
    if (loadingProgressBar) loadingProgressBar->SetFillAmount(_timer / kLoadingSeconds);
    if (_timer >= kLoadingSeconds) {
        _isSceneLoading = true;
        scene().engine().LoadScene(kGameSceneIndex);
    }
}

}  // namespace game
