#pragma once
// The camera director. At every level load it plays the intro: the view starts on the level's
// overview camera, 0.5 s later blends over 3 s to the first stage, and when that blend is over it
// opens the HUD's start gate. At every stage hand-over it moves the view and the solid ground on to
// the next stage (a 4 s blend). Views change only by switching the virtual cameras' active flags; the
// blender's default blend decides how the change looks.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraBrain.h"
#include "game/core/LevelItem.h"
#include "game/core/Singleleton.h"

namespace game {

class LevelManager;

class CameraManager : public Singleleton<CameraManager> {
public:
    static void DeclareFields(engine::FieldList<CameraManager>& f);

    static constexpr float kIntroDelay = 0.5f;         // seconds on the overview before the blend
    static constexpr float kIntroBlendSeconds = 3.0f;  // overview to the first stage
    static constexpr float kStageBlendSeconds = 4.0f;  // stage hand-overs

    // The current level's LevelItem.cameraContainer itself (not a copy): entry 0 the current stage's
    // camera, the last the overview. Its count falls by one at every hand-over. Empty while no level
    // has been taken over or after the level object is gone.
    std::vector<engine::SceneObject*>& cameraContainer();
    engine::CameraBrain* _cameraBlender = nullptr;  // editor: the blender on the main camera
    bool switchCamera = false;                      // whether the next level load plays the intro
    int cameraNumber = 0;                           // cameras of the current level when it was loaded

    // The stage hand-over: the next stage camera and ground take over. Called by the target when its
    // count reaches 0.
    void ChangeCamera();

    // The default blend last set on the blender, in seconds (ease in-out).
    float defaultBlendSeconds() const { return blendSeconds_; }

private:
    void Create() override;
    void UpdateCamera();      // reOrup: take over the new level and start its intro
    void Switch();            // delayed: the intro's move to the first stage
    void ChangeSwitchTime();  // the end of the intro: the start gate opens
    void SetDefaultBlend(float seconds);
    std::vector<engine::Collider*>& groundContainer();

    engine::Ref<LevelItem> level_;  // whose lists cameraContainer and groundContainer are
    engine::Ref<LevelManager> _levelManager;
    float blendSeconds_ = 0;
    std::vector<engine::SceneObject*> noCameras_;
    std::vector<engine::Collider*> noGrounds_;
};

}  // namespace game
