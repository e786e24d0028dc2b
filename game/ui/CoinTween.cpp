#include "game/ui/CoinTween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
// Product of the local scales of the UI rectangles above `element` (how much one unit of its
// anchored position measures on the canvas).
glm::vec2 ParentScale(const engine::RectTransform& element) {
    glm::vec2 scale(1.0f);
    for (auto* a = dynamic_cast<const engine::RectTransform*>(element.parent()); a;
         a = dynamic_cast<const engine::RectTransform*>(a->parent()))
        scale *= glm::vec2(a->localScale());
    return scale;
}
}  // namespace

glm::vec3 CoinTween::GetBezierPos(float t, const glm::vec3& start, const glm::vec3& center,
                                  const glm::vec3& end) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * t * u * center + t * t * end;
}

glm::vec3 CoinTween::UiPosition(const engine::Transform& element) {
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&element)) {
        const glm::vec2 p = rect->canvasPivot();
        return {p.x, p.y, rect->localPosition().z};
    }
    return element.position();
}

void CoinTween::SetUiPosition(engine::Transform& element, const glm::vec3& position) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&element);
    if (!rect) {
        element.SetPosition(position);
        return;
    }
    const glm::vec2 scale = ParentScale(*rect);
    const glm::vec2 offset = glm::vec2(position) - rect->canvasPivot();
    const glm::vec2 safeScale(scale.x != 0 ? scale.x : 1.0f, scale.y != 0 ? scale.y : 1.0f);
    rect->SetAnchoredPosition(rect->anchoredPosition() + offset / safeScale);
}

void CoinTween::Create() {
    // TODO(ui): image = GetComponent<engine::Image>() once engine/ui/Image.h lands.
}

void CoinTween::Move(int index, const glm::vec3& startPos, const glm::vec3& midPos,
                     engine::Transform* targetTrans, float accelerate, std::function<void()> onComplete,
                     float tweenDuration) {
    index_ = index;
    this->startPos = startPos;
    this->midPos = midPos;
    this->targetTrans = targetTrans;
    targetObject = targetTrans ? engine::Ref<engine::SceneObject>(&targetTrans->gameObject()) : nullptr;
    lastTargetPos = targetTrans ? UiPosition(*targetTrans) : startPos;
    this->accelerate = accelerate;
    this->onComplete = std::move(onComplete);
    this->tweenDuration = std::max(0.0f, tweenDuration);
    gameObject().SetActive(true);
    // TODO(ui): image->color = opaque white once engine/ui/Image.h lands.
    transform().SetLocalScale(glm::vec3(1.0f));
    SetUiPosition(transform(), startPos);
    tweenTimer = 0;
}

void CoinTween::Update() {
    if (tweenTimer == tweenDuration) return;
    // The target is read every frame; a target that has gone keeps the coin flying to where it was.
    if (targetObject) lastTargetPos = UiPosition(*targetTrans);
    SetUiPosition(transform(), GetBezierPos(tweenTimer / tweenDuration, startPos, midPos, lastTargetPos));

    const float factor = accelerate == kIndexAcceleration ? 1.0f + 0.1f * index_ : accelerate;
    tweenTimer = std::clamp(tweenTimer + engine::GameTime().deltaTime() * factor, 0.0f, tweenDuration);
    if (tweenTimer == tweenDuration) Arrive();
}

void CoinTween::Arrive() {
    if (onComplete) onComplete();
    // TODO(ui): PimTweenDoScale(transform(), (2, 2, 2), 0.3) and PimTweenDoFade(*image, 0, 0.3) with
    // OnComplete -> deactivate, once game/ui/tween lands. Meanwhile the coin leaves at once.
    gameObject().SetActive(false);
}

}  // namespace game
