#include "game/ui/CoinTween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ui/tween/PimTweenExtension.h"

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
    image = gameObject().GetComponent<engine::Image>();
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
    // A coin made under an inactive HUD has not run its creation step yet.
    if (!image) image = gameObject().GetComponent<engine::Image>();
    if (image) image->color = glm::vec4(1.0f);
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
    PimTweenExtension::PimTweenDoScale(transform(), glm::vec3(kArrivalScale), kArrivalSeconds);
    engine::Ref<engine::SceneObject> coin(&gameObject());
    auto hide = [coin] {
        if (coin) coin->SetActive(false);
    };
    if (image)
        PimTweenExtension::PimTweenDoFade(*image, 0.0f, kArrivalSeconds).OnComplete(hide);
    else
        hide();
}

}  // namespace game
