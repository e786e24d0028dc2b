#include "game/feedback/HoldDemo.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/ui/StartPanel.h"

namespace game {

void HoldDemo::DeclareFields(engine::FieldList<HoldDemo>& f) {
    f.Field("ball", &HoldDemo::ball);
    f.Field("at", &HoldDemo::at);
}

void HoldDemo::Start() {
    if (ball) ballImage_ = ball->GetComponent<engine::Image>();
    Stop();
}

void HoldDemo::LateUpdate() {
    if (done_) return;
    const StartPanel* hud = StartPanel::Panel();
    // The show runs while the start gate waits for the first press; that press ends it.
    if (engine::Input::GetMouseButtonDown(0) && showing_) {
        done_ = true;
        Stop();
        return;
    }
    const glm::vec2 pointer = engine::Input::mousePosition();
    const bool moved = pointer_.x >= 0.0f && pointer != pointer_;
    pointer_ = pointer;
    pointerRest_ = moved ? 0.0f : pointerRest_ + engine::GameTime().unscaledDeltaTime();
    if (!hud || !hud->startbool || pointerRest_ < kRestSeconds) {
        if (showing_) Stop();
        return;
    }
    showing_ = true;
    const float cycle = kDownSeconds + kHoldSeconds + kUpSeconds + kPauseSeconds;
    clock_ = std::fmod(clock_ + engine::GameTime().unscaledDeltaTime(), cycle);

    // The hand: down, held, up (its own HandFollow put it at the pointer this frame; the show wins).
    float pressed = 0.0f;  // 0 up, 1 down
    if (clock_ < kDownSeconds)
        pressed = clock_ / kDownSeconds;
    else if (clock_ < kDownSeconds + kHoldSeconds)
        pressed = 1.0f;
    else if (clock_ < kDownSeconds + kHoldSeconds + kUpSeconds)
        pressed = 1.0f - (clock_ - kDownSeconds - kHoldSeconds) / kUpSeconds;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) rect->SetAnchoredPosition(at);
    transform().SetLocalScale(glm::vec3(1.0f + (kPressedScale - 1.0f) * pressed));

    // The ball grows while the finger is held, and is gone when it lets go.
    const float held = std::clamp((clock_ - kDownSeconds) / kHoldSeconds, 0.0f, 1.0f);
    const bool growing = clock_ >= kDownSeconds && clock_ < kDownSeconds + kHoldSeconds + kUpSeconds;
    if (ball) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&ball->transform()))
            rect->SetAnchoredPosition(at);
        ball->transform().SetLocalScale(glm::vec3(0.3f + 0.9f * held));
    }
    if (ballImage_) ballImage_->color.a = growing ? 0.85f * pressed : 0.0f;
}

void HoldDemo::Stop() {
    showing_ = false;
    clock_ = 0.0f;
    transform().SetLocalScale(glm::vec3(1.0f));
    if (ballImage_) ballImage_->color.a = 0.0f;
}

}  // namespace game
