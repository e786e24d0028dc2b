/*
 * Launches pooled coins and reports the money they stand for. ShowCoins and ShowSingleCoin take
 * coins from GetTweenList, choose control points with GetBezierPosByType and pass both to
 * CoinTween::Move with an arrival callback. Those callbacks lead to IncreaseCoin, which forwards
 * the amount to onReceivedCoin. The overloads that take an anchored position convert it with
 * AnchorToCanvas first. A coin counts as free while its object is inactive, so nothing has to hand
 * it back.
 */
#include "game/ui/CoinTweenPanel.h"

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {

void CoinTweenPanel::DeclareFields(engine::FieldList<CoinTweenPanel>& f) {
    f.Field("coinTweenPrefab", &CoinTweenPanel::coinTweenPrefab);
}

void CoinTweenPanel::Create() {
    coinTweens.clear();
    for (CoinTween* coin : gameObject().GetComponentsInChildren<CoinTween>(true))
        coinTweens.emplace_back(coin);
    tweenParentTrans = transform().Find("Coins");
    bezierControlPoint = transform().Find("BezierControlPoint");
    if (auto* canvas = gameObject().GetComponentInParent<engine::Canvas>())
        canvasRenderMode = canvas->renderMode;
    // The cast gives null both for a missing child and for one that is not a UI rectangle, so the
    // check below covers both cases.
    tempRect = dynamic_cast<engine::RectTransform*>(transform().Find("TempRect"));
    if (!tweenParentTrans || !bezierControlPoint || !tempRect)
        engine::Log::Warning(
            "ui", "ui: CoinTweenPanel '" + gameObject().name() +
                      "' needs the children \"Coins\", \"BezierControlPoint\" and \"TempRect\" (a UI "
                      "rectangle); coins fly from and through its own position instead");
}

CoinTweenPanel::Split CoinTweenPanel::SplitCoins(int coinAmount, int coins) {
    // Avoids dividing by zero and leaves the whole amount in finalCoin, which ShowCoins announces
    // when it got no coins.
    if (coins <= 0) return {0, coinAmount};
    // 107 over 20 coins gives a share of 5 and a remainder of 7: coin 0 brings 12 and the other 19
    // bring 95. An amount of 7 gives a share of 0, so coin 0 brings all 7.
    const int share = coinAmount / coins;
    return {share, share + coinAmount % coins};
}

glm::vec3 CoinTweenPanel::AnchorToCanvas(const glm::vec2& anchorPos) {
    if (!tempRect) return engine::RectTransformUtility::CanvasPosition(transform());
    // "TempRect" is a scratch rectangle that each conversion moves again, so its canvas position
    // has to be read right after this.
    tempRect->SetAnchoredPosition(anchorPos);
    return engine::RectTransformUtility::CanvasPosition(*tempRect);
}

void CoinTweenPanel::ShowCoins(const glm::vec2& anchorPos, engine::Transform* targetTrans, int coinAmount,
                               int type, std::function<void()> onComplete, float duration) {
    ShowCoins(AnchorToCanvas(anchorPos), targetTrans, coinAmount, type, std::move(onComplete), duration);
}

// `duration` must be positive: otherwise the coins stay idle at the start point, and neither
// onReceivedCoin nor onComplete runs for them.
void CoinTweenPanel::ShowCoins(const glm::vec3& startPos, engine::Transform* targetTrans, int coinAmount,
                               int type, std::function<void()> onComplete, float duration) {
    const std::vector<CoinTween*> batch = GetTweenList(kBatchCoins);
    // Split by the coins actually obtained, which may be fewer than kBatchCoins, so that the parts
    // still add up to the amount.
    const Split split = SplitCoins(coinAmount, static_cast<int>(batch.size()));
    if (batch.empty()) {
        // No coin could be made: the money is still announced, in one piece, and the batch ends.
        IncreaseCoin(split.finalCoin);
        if (onComplete) onComplete();
        return;
    }
    // The arrival callbacks of the batch share the split and the caller's callback.
    auto shared = std::make_shared<std::function<void()>>(std::move(onComplete));
    for (size_t i = 0; i < batch.size(); ++i) {
        const int index = static_cast<int>(i);
        // Drawn anew for each coin, so with types 1 to 5 the coins of a batch spread over
        // different curves.
        const glm::vec3 control = GetBezierPosByType(type);
        engine::Ref<CoinTweenPanel> self(this);
        batch[i]->Move(
            index, startPos, control, targetTrans, CoinTween::kIndexAcceleration,
            [self, index, split, shared] {
                // If the panel is gone by the time a coin arrives, neither its amount nor the
                // caller's callback is delivered.
                if (self) self->OnTweenCompleted(index, split.finalCoin, split.timeCoin, *shared);
            },
            duration);
    }
}

CoinTween* CoinTweenPanel::ShowSingleCoin(const glm::vec2& anchorPos, engine::Transform* targetTrans,
                                          int coinAmount, int type, float acce,
                                          std::function<void()> onComplete, float duration) {
    return ShowSingleCoin(AnchorToCanvas(anchorPos), targetTrans, coinAmount, type, acce,
                          std::move(onComplete), duration);
}

CoinTween* CoinTweenPanel::ShowSingleCoin(const glm::vec3& startPos, engine::Transform* targetTrans,
                                          int coinAmount, int type, float acce,
                                          std::function<void()> onComplete, float duration) {
    const std::vector<CoinTween*> one = GetTweenList(1);
    // A null result means no coin could be made; by then the amount has been announced and
    // onComplete has already run.
    if (one.empty()) {
        IncreaseCoin(coinAmount);
        if (onComplete) onComplete();
        return nullptr;
    }
    const glm::vec3 control = GetBezierPosByType(type);
    engine::Ref<CoinTweenPanel> self(this);
    one.front()->Move(
        0, startPos, control, targetTrans, acce,
        [self, coinAmount, onComplete = std::move(onComplete)] {
            if (!self) return;
            self->IncreaseCoin(coinAmount);
            if (onComplete) onComplete();
        },
        duration);
    return one.front();
}

std::vector<CoinTween*> CoinTweenPanel::GetTweenList(int count) {
    std::vector<CoinTween*> result;
    // reserve takes an unsigned size, so a negative count would turn into a huge request and
    // throw.
    result.reserve(count > 0 ? count : 0);
    int needed = count;
    for (const auto& coin : coinTweens) {
        if (needed <= 0) break;
        // A coin under an inactive parent also counts as free, even in mid-flight. Coins picked
        // here stay inactive until Move, so launch them before asking for more, or the same ones
        // are returned again.
        if (!coin || coin->gameObject().activeInHierarchy()) continue;
        result.push_back(coin.get());
        --needed;
    }
    for (; needed > 0; --needed) {
        engine::SceneObject* made =
            engine::Instantiate(coinTweenPrefab, tweenParentTrans ? tweenParentTrans : &transform());
        CoinTween* coin = made ? made->GetComponent<CoinTween>() : nullptr;
        if (!coin) {
            if (made) {
                engine::Log::Warning("ui", "ui: the coin template of CoinTweenPanel '" + gameObject().name() +
                                               "' has no CoinTween component; add one to the template");
                // Without this the unusable object would stay in the scene under the coins'
                // parent.
                engine::Destroy(made);
            }
            // The same template would most likely fail again, so the caller gets a shorter list,
            // possibly an empty one.
            break;
        }
        // Joins the pool, so later batches can reuse it once it has landed and deactivated itself.
        coinTweens.emplace_back(coin);
        result.push_back(coin);
    }
    return result;
}

glm::vec3 CoinTweenPanel::GetBezierPosByType(int typeIndex) const {
    const glm::vec3 p = bezierControlPoint ? engine::RectTransformUtility::CanvasPosition(*bezierControlPoint)
                                           : engine::RectTransformUtility::CanvasPosition(transform());
    // One unit of offset: 1 for a canvas seen through a camera, 100 canvas units otherwise.
    const float u = canvasRenderMode == engine::RenderMode::ScreenSpaceCamera ? 1.0f : 100.0f;
    auto& rng = engine::Rng();
    float dx = 0, dy = 0;
    // Types 1, 2, 4 and 5 draw dy from ranges that end at 0, so their control point does not rise
    // above the base point, while type 3 can go either way.
    switch (typeIndex) {
        case 1:
            dx = rng.Range(1.5f, -1.5f);
            dy = static_cast<float>(rng.Range(-2, 0));
            break;
        case 2:
            dx = static_cast<float>(rng.Range(3, -3));
            dy = static_cast<float>(rng.Range(-3, 0));
            break;
        case 3:
            dx = static_cast<float>(rng.Range(6, -6));
            dy = static_cast<float>(rng.Range(-3, 3));
            break;
        case 4:
            dx = static_cast<float>(rng.Range(6, -6));
            dy = static_cast<float>(rng.Range(-3, 0));
            break;
        case 5:
            dx = static_cast<float>(rng.Range(7, -6));
            dy = static_cast<float>(rng.Range(-8, 0));
            break;
        default:
            // Any other type uses the base point itself, so the coins of a batch share one curve
            // and differ only in speed.
            return p;
    }
    // With a base of (0, 50), dx 3, dy -2 and u 100, the control point is (300, -150).
    return {p.x + u * dx, p.y + u * dy, p.z};
}

void CoinTweenPanel::OnTweenCompleted(int index, int finalCoin, int timeCoin,
                                      const std::function<void()>& returnAction) {
    // Coin 0 flies at factor 1 and coin 19 at 2.9, so a 1 s flight lands coin 19 after about 0.34
    // s and coin 0 after the full second. That makes coin 0 the one to end the batch.
    if (index != 0) {
        IncreaseCoin(timeCoin);
        return;
    }
    // The amount is reported first, so the caller's callback runs with the whole batch already
    // delivered.
    IncreaseCoin(finalCoin);
    if (returnAction) returnAction();
}

void CoinTweenPanel::IncreaseCoin(int coin) {
    if (onReceivedCoin) onReceivedCoin(coin);
}

}  // namespace game
