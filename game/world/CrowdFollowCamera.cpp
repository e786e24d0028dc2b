/*
 * Turns the average z of the crowd into a camera pose. The furthest fraction of the fromZ to toZ
 * stretch reached so far is kept in reached_, shown_ eases towards it, and the pose is blended
 * from the one stored in Create. With nobody to average, reached_ holds and the easing carries on.
 */
#include "game/world/CrowdFollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"

namespace game {

void CrowdFollowCamera::DeclareFields(engine::FieldList<CrowdFollowCamera>& f) {
    f.Field("fromZ", &CrowdFollowCamera::fromZ);
    f.Field("toZ", &CrowdFollowCamera::toZ);
    f.Field("endPosition", &CrowdFollowCamera::endPosition);
    f.Field("endRotation", &CrowdFollowCamera::endRotation);
    f.Field("smoothing", &CrowdFollowCamera::smoothing);
}

void CrowdFollowCamera::Create() {
    startPosition_ = transform().localPosition();
    startRotation_ = transform().localRotation();
}

bool CrowdFollowCamera::CrowdZ(float& z) const {
    const GameManager* game = GameManager::Instance();
    if (!game) return false;
    const engine::Transform* parent = transform().parent();
    double sum = 0.0;
    int count = 0;
    for (const engine::Ref<engine::SceneObject>& ref : game->peopleFinal) {
        const engine::SceneObject* person = ref.get();
        if (!person || !person->activeInHierarchy()) continue;
        const glm::vec3 p = person->transform().position();
        // With no parent, local space is world space, so z is used as it is.
        sum += parent ? parent->InverseTransformPoint(p).z : p.z;
        ++count;
    }
    if (count == 0) return false;
    z = static_cast<float>(sum / count);
    return true;
}

void CrowdFollowCamera::Update() {
    float z = 0.0f;
    // Equal ends would divide by zero. A toZ below fromZ still works, as both differences change
    // sign.
    if (CrowdZ(z) && toZ != fromZ)
        reached_ = std::max(reached_, std::clamp((z - fromZ) / (toZ - fromZ), 0.0f, 1.0f));
    const float dt = engine::GameTime().deltaTime();
    // The exponential keeps the easing independent of frame rate; zero or negative smoothing jumps
    // straight to the target.
    const float ease = smoothing > 0.0f ? 1.0f - std::exp(-dt / smoothing) : 1.0f;
    shown_ += (reached_ - shown_) * ease;
    // Smoothstep starts and stops the glide gently: 0.25 becomes about 0.16, while 0, 0.5 and 1
    // stay put.
    const float t = shown_ * shown_ * (3.0f - 2.0f * shown_);
    transform().SetLocalPosition(glm::mix(startPosition_, endPosition, t));
    transform().SetLocalRotation(glm::slerp(startRotation_, engine::EulerToQuat(endRotation), t));
}

}  // namespace game
