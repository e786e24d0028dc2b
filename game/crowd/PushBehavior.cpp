/*
 * Counts distinct people against a pusher block and answers whether its bar still holds someone
 * back. A collision links the person to the block and passes it to addPeople, which lowers the
 * count, slides the block and collapses the bar at zero. That same count gates Holds, so a spent
 * block holds nobody.
 */
#include "game/crowd/PushBehavior.h"

#include <algorithm>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/TextMesh.h"
#include "game/crowd/PeopleBehavior.h"

namespace game {

void PushBehavior::DeclareFields(engine::FieldList<PushBehavior>& f) {
    f.Field("text", &PushBehavior::text);
    f.Field("needPeople", &PushBehavior::needPeople_);
    f.Field("narrowTransform", &PushBehavior::narrowTransform);
}

void PushBehavior::Start() {
    if (text) text->text = std::to_string(needPeople_);
}

bool PushBehavior::Holds(const PeopleBehavior& person, const glm::vec3& ahead) const {
    if (needPeople_ < 1 || !narrowTransform || !person.isBlocked) return false;
    const auto* bar = narrowTransform->gameObject().GetComponent<engine::Collider>();
    if (!bar || !bar->enabled()) return false;
    // The crowd walks along +z: held when behind the bar and within its width, with `ahead` beyond it.
    constexpr float kReach = 0.5f;  // a person standing against the bar or its ends
    const engine::Bounds b = bar->bounds();
    const glm::vec3 at = person.transform().position();
    // With a bar spanning x from -1 to 1, a stuck person at x 1.4 is held and one at 1.6 is not.
    // The person's position must also lie fully behind the bar in z.
    return at.z < b.min.z && ahead.z > b.max.z && at.x >= b.min.x - kReach && at.x <= b.max.x + kReach;
}

void PushBehavior::OnCollisionEnter(const engine::Collision& collision) {
    if (needPeople_ < 1 || !collision.gameObject) return;
    if (PeopleBehavior* people = collision.gameObject->GetComponent<PeopleBehavior>()) {
        people->pushBehavior = this;
        addPeople(people);
    }
}

void PushBehavior::addPeople(PeopleBehavior* people) {
    // Entries stay in the list, so someone who leaves and bumps the block again is not counted
    // twice.
    if (std::find(container.begin(), container.end(), people) != container.end()) return;
    container.push_back(people);
    needPeople_ -= 1;
    if (needPeople_ <= 0) {
        needPeople_ = 0;
        if (narrowTransform) engine::tween::ScaleX(*narrowTransform, 0.0f, kCollapseSeconds);
    }
    if (text) text->text = std::to_string(needPeople_);
    tween = engine::tween::LocalMoveZ(transform(), transform().localPosition().z + kSlidePerPerson,
                                      kSlideSeconds);
}

}  // namespace game
