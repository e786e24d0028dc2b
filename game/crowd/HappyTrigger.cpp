/*
 * Plays a set of particle effects when a person enters, with a countdown shared by Update and
 * OnTriggerEnter to space the bursts.
 */
#include "game/crowd/HappyTrigger.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/crowd/PeopleBehavior.h"

namespace game {

void HappyTrigger::DeclareFields(engine::FieldList<HappyTrigger>& f) {
    f.Field("effectContainer", &HappyTrigger::effectContainer);
}

void HappyTrigger::Update() {
    timer -= engine::GameTime().deltaTime();
}

void HappyTrigger::OnTriggerEnter(engine::Collider& other) {
    // Someone entering during the countdown is ignored, not remembered, and does not restart it.
    if (!other.gameObject().GetComponent<PeopleBehavior>() || timer > 0) return;
    timer = kCoolDownSeconds;
    for (engine::ParticleSystem* effect : effectContainer)
        if (effect) effect->Play();
}

}  // namespace game
