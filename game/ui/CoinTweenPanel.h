#pragma once
// The coin-fly effect: when money is earned, coin images fly across the HUD to the money icon. The
// panel keeps a pool of coins (the coins found under it on creation, then every coin it makes from
// `coinTweenPrefab` under its child "Coins"), launches them along Bezier curves through its child
// "BezierControlPoint", and turns anchored positions (canvas units from the canvas centre, the frame of
// PointManager::WorldToUGUI) into canvas-space points through its child "TempRect", a centre-anchored
// rectangle of a panel that covers the whole canvas.
//
// The money is credited by the caller when it starts a flight; the coins only picture it. A batch
// always asks for 20 coins; coin i flies at speed factor 1 + 0.1 i, so coin 0 arrives last and carries
// the remainder: the amounts delivered add up to the batch's coin amount.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/ui/CoinTween.h"

namespace game {

class CoinTweenPanel : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<CoinTweenPanel>& f);

    static constexpr int kBatchCoins = 20;  // coins asked for by every batch

    const engine::Template* coinTweenPrefab = nullptr;  // editor: the coin (a CoinTween and an image)
    std::function<void(int)> onReceivedCoin;            // run at each arrival with the money it stands for

    // A batch from an anchored position of "TempRect" (canvas units from the canvas centre) or from a
    // canvas point (RectTransformUtility::CanvasPosition's frame).
    void ShowCoins(const glm::vec2& anchorPos, engine::Transform* targetTrans, int coinAmount, int type,
                   std::function<void()> onComplete, float duration);
    void ShowCoins(const glm::vec3& startPos, engine::Transform* targetTrans, int coinAmount, int type,
                   std::function<void()> onComplete, float duration);
    // One coin with speed factor `acce`, from an anchored position or a canvas point.
    CoinTween* ShowSingleCoin(const glm::vec2& anchorPos, engine::Transform* targetTrans, int coinAmount,
                              int type, float acce, std::function<void()> onComplete, float duration);
    CoinTween* ShowSingleCoin(const glm::vec3& startPos, engine::Transform* targetTrans, int coinAmount,
                              int type, float acce, std::function<void()> onComplete, float duration);

    // How a batch of `coinAmount` over `coins` coins is paid: every coin but coin 0 brings `timeCoin`,
    // coin 0 brings `finalCoin` (the share plus the remainder). Integer division truncates toward zero
    // and the remainder keeps the sign of the amount.
    struct Split {
        int timeCoin = 0;
        int finalCoin = 0;
    };
    static Split SplitCoins(int coinAmount, int coins);

    // The pool, in order of addition (tests and reports).
    const std::vector<engine::Ref<CoinTween>>& coins() const { return coinTweens; }
    engine::RenderMode renderMode() const { return canvasRenderMode; }

private:
    void Create() override;
    std::vector<CoinTween*> GetTweenList(int count);
    glm::vec3 GetBezierPosByType(int typeIndex) const;
    void OnTweenCompleted(int index, int finalCoin, int timeCoin, const std::function<void()>& returnAction);
    void IncreaseCoin(int coin);
    glm::vec3 AnchorToCanvas(const glm::vec2& anchorPos);

    engine::Transform* tweenParentTrans = nullptr;  // "Coins": parent of the coins made here
    std::vector<engine::Ref<CoinTween>> coinTweens;
    engine::RectTransform* tempRect = nullptr;  // "TempRect": anchored position to canvas point
    engine::RenderMode canvasRenderMode = engine::RenderMode::ScreenSpaceOverlay;
    engine::Transform* bezierControlPoint = nullptr;  // "BezierControlPoint": base of every control point
};

}  // namespace game
