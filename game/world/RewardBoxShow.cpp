/*
 * Drives the heap's height from the BoxReward on the same object and plays the bursts once when
 * the Animator there is found enabled. Start looks both up; without a BoxReward, Update does
 * nothing, bursts included.
 */
#include "game/world/RewardBoxShow.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/crowd/BoxReward.h"

namespace game {

void RewardBoxShow::DeclareFields(engine::FieldList<RewardBoxShow>& f) {
    f.Field("fillSurface", &RewardBoxShow::fillSurface);
    f.Field("fillHeight", &RewardBoxShow::fillHeight);
    f.Field("burst", &RewardBoxShow::burst);
}

void RewardBoxShow::Start() {
    box_ = gameObject().GetComponent<BoxReward>();
    lid_ = gameObject().GetComponent<engine::Animator>();
    if (fillSurface) {
        // Taken before Update moves the heap, since every later position is built from this
        // height.
        floorY_ = fillSurface->localPosition().y;
        fillSurface->gameObject().SetActive(false);
    }
}

void RewardBoxShow::Update() {
    if (!box_) return;
    // The heap eases towards the box's count (10 = full).
    const float target = std::clamp(box_->CountMaterialNeedNumber() / 10.0f, 0.0f, 1.0f);
    // A frame of 0.25 s closes about 63% of the gap, whatever the frame rate before it.
    shown_ += (target - shown_) * (1.0f - std::exp(-engine::GameTime().deltaTime() / kRiseSeconds));
    if (fillSurface) {
        const float height = shown_ * fillHeight;
        fillSurface->gameObject().SetActive(height > 0.01f);
        glm::vec3 scale = fillSurface->localScale();
        scale.y = std::max(height, 0.01f);
        fillSurface->SetLocalScale(scale);
        glm::vec3 at = fillSurface->localPosition();
        // Scaling works about the heap's centre, so it is lifted by half its height: 0.9 high puts
        // the centre 0.45 above the floor.
        at.y = floorY_ + scale.y * 0.5f;
        fillSurface->SetLocalPosition(at);
    }
    if (!burstPlayed_ && lid_ && lid_->enabled()) {
        burstPlayed_ = true;
        for (engine::ParticleSystem* effect : burst)
            if (effect) effect->Play();
    }
}

}  // namespace game
