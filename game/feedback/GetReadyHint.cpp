/*
 * Shows the label when the spawn gate has been open in this level and is shut now. Update keeps
 * that memory per level and, while the label is up, scales it by the product of a steady pulse, a
 * grow-in and a jump on each press.
 */
#include "game/feedback/GetReadyHint.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/balls/PointManager.h"
#include "game/core/LevelManager.h"

namespace game {

void GetReadyHint::DeclareFields(engine::FieldList<GetReadyHint>& f) {
    f.Field("label", &GetReadyHint::label);
}

void GetReadyHint::Start() {
    if (label) label->SetActive(false);
}

void GetReadyHint::Update() {
    const PointManager* points = PointManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    const LevelItem* level = levels ? levels->_currentLevelItem.get() : nullptr;
    if (level != level_) {  // a new level (or a retry): wait for its first open gate
        level_ = level;
        seenOpen_ = false;
    }
    const bool open = points && points->startBool;
    seenOpen_ = seenOpen_ || open;
    const bool show = seenOpen_ && !open && level;
    if (show != showing_) {
        showing_ = show;
        clock_ = 0.0f;
        jump_ = 0.0f;
        if (label) label->SetActive(show);
    }
    if (!showing_ || !label) return;

    // Unscaled time keeps the label moving when the game's time scale is slowed or stopped.
    const float dt = engine::GameTime().unscaledDeltaTime();
    clock_ += dt;
    if (engine::Input::GetMouseButtonDown(0)) jump_ = kJumpSeconds;
    jump_ = std::max(0.0f, jump_ - dt);
    const float pulse = 1.0f + 0.06f * std::sin(clock_ * kPulsePerSecond * glm::two_pi<float>());
    const float pop = std::min(1.0f, clock_ / 0.2f);  // grows in over 0.2 s
    // As jump_ runs from 0.25 to 0 the sine goes from 0 up to 1 and back, so the factor peaks at
    // 1.25 half way and rests at 1.
    const float jump = 1.0f + 0.25f * std::sin(jump_ / kJumpSeconds * glm::pi<float>());
    label->transform().SetLocalScale(glm::vec3(pulse * pop * jump));
}

}  // namespace game
