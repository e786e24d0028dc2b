/*
 * Counts the different people pushing a block, whether they touch it themselves or reach it
 * through a neighbour in PeopleBehavior. Both ways end in addPeople, which lowers the number still
 * needed, collapses the barrier at zero and slides the block.
 */
#include "game/crowd/PushBehavior.h"

#include <algorithm>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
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

void PushBehavior::OnCollisionEnter(const engine::Collision& collision) {
    if (needPeople_ < 1 || !collision.gameObject) return;
    if (PeopleBehavior* people = collision.gameObject->GetComponent<PeopleBehavior>()) {
        people->pushBehavior = this;
        addPeople(people);
    }
}

void PushBehavior::addPeople(PeopleBehavior* people) {
    // Entries are never removed, so a person the pool hands out again is not counted twice at the
    // same block.
    if (std::find(container.begin(), container.end(), people) != container.end()) return;
    container.push_back(people);
    needPeople_ -= 1;
    if (needPeople_ <= 0) {
        // Direct contacts stop at zero but neighbours can still add people, so the count is held
        // at 0 rather than going to -1.
        needPeople_ = 0;
        if (narrowTransform) engine::tween::ScaleX(*narrowTransform, 0.0f, kCollapseSeconds);
    }
    if (text) text->text = std::to_string(needPeople_);
    tween = engine::tween::LocalMoveZ(transform(), transform().localPosition().z + kSlidePerPerson,
                                      kSlideSeconds);
}

}  // namespace game
