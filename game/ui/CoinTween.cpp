#include "game/ui/CoinTween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/services/SoundManager.h"
#include "game/ui/tween/PimTweenColorDriver.h"
#include "game/ui/tween/PimTweenExtension.h"
#include "game/ui/tween/PimTweenScaleDriver.h"

namespace game {

glm::vec3 CoinTween::GetBezierPos(float t, const glm::vec3& start, const glm::vec3& center,
                                  const glm::vec3& end) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * t * u * center + t * t * end;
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
    lastTargetPos = targetTrans ? engine::RectTransformUtility::CanvasPosition(*targetTrans) : startPos;
    this->accelerate = accelerate;
    this->onComplete = std::move(onComplete);
    this->tweenDuration = std::max(0.0f, tweenDuration);
    gameObject().SetActive(true);
    StopArrivalTweens();
    // A coin made under an inactive HUD has not run its creation step yet.
    if (!image) image = gameObject().GetComponent<engine::Image>();
    if (image) image->color = glm::vec4(1.0f);
    transform().SetLocalScale(glm::vec3(1.0f));
    engine::RectTransformUtility::SetCanvasPosition(transform(), startPos);
    tweenTimer = 0;
}

void CoinTween::Update() {
    if (tweenTimer == tweenDuration) return;
    // The target is read every frame; a target that has gone keeps the coin flying to where it was.
    if (targetObject) lastTargetPos = engine::RectTransformUtility::CanvasPosition(*targetTrans);
    engine::RectTransformUtility::SetCanvasPosition(
        transform(), GetBezierPos(tweenTimer / tweenDuration, startPos, midPos, lastTargetPos));

    const float factor = accelerate == kIndexAcceleration ? 1.0f + 0.1f * index_ : accelerate;
    tweenTimer = std::clamp(tweenTimer + engine::GameTime().deltaTime() * factor, 0.0f, tweenDuration);
    if (tweenTimer == tweenDuration) Arrive();
}

void CoinTween::StopArrivalTweens() {
    // A coin taken again while it still grows and fades (the HUD was inactive, so it counted as free)
    // must not be hidden by the fade that was meant for its last flight: a zero-length tween stops a
    // driver and drops its callback.
    auto* scale = gameObject().GetComponent<PimTweenScaleDriver>();
    if (scale && scale->isRunning()) scale->DoScale(transform().localScale(), 0.0f).ClearCompleteAction();
    auto* fade = gameObject().GetComponent<PimTweenColorDriver>();
    if (fade && fade->isRunning()) fade->DoFade(1.0f, 0.0f).ClearCompleteAction();
}

void CoinTween::Arrive() {
    SoundManager::Play(GameSound::Coin);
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
