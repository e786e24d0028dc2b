/*
 * Start hides the mark and hooks it to PointManager's PressWithoutBall event. Each such press then
 * runs Show, which places the image and fills the countdown left_. Update spends that countdown on
 * growing and fading the image, and a new press simply refills it.
 */
#include "game/feedback/MissedPressMark.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/balls/PointManager.h"
#include "game/services/SoundManager.h"

namespace game {

void MissedPressMark::DeclareFields(engine::FieldList<MissedPressMark>& f) {
    f.Field("tint", &MissedPressMark::tint);
}

void MissedPressMark::Start() {
    image_ = gameObject().GetComponent<engine::Image>();
    rect_ = dynamic_cast<engine::RectTransform*>(&transform());
    if (engine::SceneObject* canvasObject = engine::Engine::Current().scene().Find("Canvas_UIManager")) {
        canvas_ = canvasObject->GetComponent<engine::Canvas>();
        canvasCamera_ = canvasObject->GetComponent<engine::Camera>();
        canvasRect_ = dynamic_cast<engine::RectTransform*>(&canvasObject->transform());
    }
    Hide();
    if (PointManager* points = PointManager::Instance()) {
        // The event may outlive this component, so the handler holds a Ref and tests it rather
        // than capturing a bare this.
        const engine::Ref<MissedPressMark> self(this);
        points->PressWithoutBall += [self](glm::vec2 screen) {
            if (self) self->Show(screen);
        };
    }
}

void MissedPressMark::Show(glm::vec2 screen) {
    left_ = kSeconds;
    if (canvas_ && canvasRect_ && rect_) {
        engine::Camera* camera = canvas_->renderMode == engine::RenderMode::ScreenSpaceCamera
                                     ? canvas_->worldCamera.get()
                                     : canvasCamera_;
        glm::vec2 at{0.0f};
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect_, screen, camera, at);
        rect_->SetAnchoredPosition(at);
    }
    // The press with no moves left has its own "nope"; the others get a soft tap.
    const PointManager* points = PointManager::Instance();
    if (!points || points->NumberPoint() >= 1) SoundManager::Play(GameSound::Miss);
    // Draws the first frame at once, since scale and alpha are set only in Update; this already
    // spends one frame's time.
    Update();
}

void MissedPressMark::Update() {
    if (left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - engine::GameTime().unscaledDeltaTime());
    if (left_ <= 0.0f) {
        Hide();
        return;
    }
    // With 0.175 s left, done is 0.5: the scale is 0.8 and the default alpha is 0.75 * (1 - 0.25)
    // = 0.56. Squaring done makes the fade start slowly.
    const float done = 1.0f - left_ / kSeconds;
    transform().SetLocalScale(glm::vec3(kFromScale + (kToScale - kFromScale) * done));
    if (image_) image_->color = {tint.r, tint.g, tint.b, tint.a * (1.0f - done * done)};
}

void MissedPressMark::Hide() {
    left_ = 0.0f;
    if (image_) image_->color.a = 0.0f;
}

}  // namespace game
