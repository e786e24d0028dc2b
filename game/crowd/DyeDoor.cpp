/*
 * Recolours people who enter its trigger, adds them to GameManager's peopleFinal list and
 * schedules the release of an enemy group. BoxReward later uses that list to tell who counts and
 * who is still coming, while EnemyBehavior and a person's own OnDisable take entries out again.
 */
#include "game/crowd/DyeDoor.h"

#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RippleDeformer.h"
#include "game/core/GameManager.h"
#include "game/crowd/EnemyContainer.h"
#include "game/services/SoundManager.h"

namespace game {

void DyeDoor::DeclareFields(engine::FieldList<DyeDoor>& f) {
    f.Field("material", &DyeDoor::material);
    f.Field("enemyContainer", &DyeDoor::enemyContainer);
}

void DyeDoor::Create() {
    meshSelf = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // A deformer already present on the first child keeps its own settings; the values below apply
    // only to one added here.
    if (!meshSelf || meshSelf->gameObject().GetComponent<engine::RippleDeformer>()) return;
    auto* ripple = meshSelf->gameObject().AddComponent<engine::RippleDeformer>();
    ripple->gizmoRotation = {-90.0f, 0.0f, 0.0f};
    ripple->amplitude = 0.05f;
    ripple->amplitude2 = -0.05f;
    ripple->animate = true;
    ripple->speed = 0.8f;
    ripple->radius = 2.2f;
}

void DyeDoor::Start() {
    gameManager = GameManager::Instance();
}

void DyeDoor::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& person = other.gameObject();
    if (person.layer() != kPeopleLayer) return;
    if (gameManager) gameManager->peopleFinal.emplace_back(&person);
    SoundManager::Play(GameSound::DyeDoor);
    skinnedRenderer = person.GetComponentInChildren<engine::MeshRenderer>(true);
    if (skinnedRenderer && material) skinnedRenderer->SetSharedMaterial(material);
    // Each person entering schedules a call, and the flag in startMove lets only the first one
    // through.
    Invoke(&DyeDoor::startMove, kReleaseDelay);
}

void DyeDoor::startMove() {
    if (trigger) return;
    trigger = true;
    if (enemyContainer) enemyContainer->TriggerMove();
}

}  // namespace game
