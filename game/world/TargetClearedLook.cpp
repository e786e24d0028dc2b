/*
 * Watches the Targe on its own object each frame and, the first time no more people are needed,
 * starts a colour tween on the block and a delayed pop-up of the mark.
 */
#include "game/world/TargetClearedLook.h"

#include "engine/content/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/crowd/Targe.h"

namespace game {

void TargetClearedLook::DeclareFields(engine::FieldList<TargetClearedLook>& f) {
    f.Field("block", &TargetClearedLook::block);
    f.Field("mark", &TargetClearedLook::mark);
    f.Field("clearedColor", &TargetClearedLook::clearedColor, engine::Between(0, 1));
}

void TargetClearedLook::Start() {
    target_ = gameObject().GetComponent<Targe>();
    if (mark) mark->SetActive(false);
}

void TargetClearedLook::Update() {
    // shown_ latches the first clear, so both effects start once even if the count changes later.
    // Without a Targe on this object nothing happens.
    if (shown_ || !target_ || target_->needPeopleNumber() > 0) return;
    shown_ = true;
    if (engine::Material* own = block ? block->material() : nullptr) {
        // The block's own copy of its material, so the next stage's target keeps its colour.
        engine::tween::To(
            *block, [own] { return own->color; }, [own](glm::vec4 c) { own->SetColor(c); }, clearedColor,
            kPopSeconds);
    }
    // The tick takes the number's place as the number shrinks away.
    Invoke(&TargetClearedLook::ShowMark, kMarkDelaySeconds);
}

void TargetClearedLook::ShowMark() {
    if (mark) {
        // The mark's own scale is read before it is zeroed: it is the size the tween grows back
        // to.
        const glm::vec3 size = mark->transform().localScale();
        mark->transform().SetLocalScale(glm::vec3(0.0f));
        mark->SetActive(true);
        engine::tween::Scale(mark->transform(), size, kPopSeconds).SetEase(engine::tween::Ease::OutBack);
    }
}

}  // namespace game
