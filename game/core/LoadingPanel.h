#pragma once
// The boot scene's loading bar: it fills for 1.5 s of frame time and then loads the game scene
// (build index 1) in place of the boot scene, once.
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class LoadingPanel : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<LoadingPanel>& f);

    static constexpr float kLoadingSeconds = 1.5f;
    static constexpr int kGameSceneIndex = 1;

    engine::Text* loadingProgressText = nullptr;  // editor; not read
    engine::Image* loadingProgressBar = nullptr;  // editor: a filled image, 0..1 shows the progress

private:
    void Create() override;
    void Update() override;

    bool _isSceneLoading = false;  // set once the game scene has been requested
    float _timer = 0;              // seconds since the boot scene started
};

}  // namespace game
