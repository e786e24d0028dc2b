/*
 * Times the stretch without input each frame, combines it with whether a waiting screen is up, and
 * passes the render service a new rate only when the outcome flips.
 */
#include "game/ui/IdleDrawRate.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/StartPanel.h"

namespace game {

namespace {

bool Shown(const engine::Component* panel) {
    return panel && panel->gameObject().activeInHierarchy();
}

// A rate of 0 lifts the idle limit; without a render service nothing happens.
void SetRate(double picturesPerSecond) {
    if (auto* render = engine::Engine::Current().GetService<engine::RenderService>())
        render->SetIdleDrawRate(picturesPerSecond);
}

}  // namespace

void IdleDrawRate::Update() {
    using engine::Input;
    const glm::vec2 pointer = Input::mousePosition();
    const bool input = Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) || Input::touchCount() > 0 ||
                       pointer != pointer_;
    pointer_ = pointer;
    // Unscaled time, so the count does not depend on the game's time scale.
    quiet_ = input ? 0.0f : quiet_ + engine::GameTime().unscaledDeltaTime();

    const StartPanel* hud = StartPanel::Panel();
    const bool waiting =
        (Shown(hud) && hud->startbool) || Shown(CompletedPanel::Panel()) || Shown(FailPanel::Panel());
    const bool idling = waiting && quiet_ >= kQuietSeconds;
    if (idling != idling_) SetRate(idling ? kIdlePicturesPerSecond : 0.0);
    idling_ = idling;
}

void IdleDrawRate::OnDisable() {
    // Update stops with the component, so the idle rate would otherwise stay in force.
    if (idling_) SetRate(0.0);
    idling_ = false;
}

}  // namespace game
