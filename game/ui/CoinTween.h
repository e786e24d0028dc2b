#pragma once
// One coin of the coin-fly effect. A launched coin follows a quadratic Bezier curve from where the
// money was earned, through a control point, to a target (the HUD's money icon) whose position is read
// every frame, so a moving target is followed. On arrival it runs its callback, grows to twice its
// size and fades out over 0.3 s, then deactivates itself, which returns it to the coin panel's pool.
//
// Coins live on the UI canvas. Their "world" positions are canvas points (canvas units from the canvas
// centre, engine::RectTransformUtility::CanvasPosition), the frame the coin panel computes start and
// control points in, whatever the anchors of the elements involved.
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Image;
}

namespace game {

class CoinTween : public engine::Component {
public:
    static constexpr float kArrivalScale = 2.0f;     // local scale the coin grows to on arrival
    static constexpr float kArrivalSeconds = 0.3f;   // grow and fade time after arrival
    static constexpr float kIndexAcceleration = -1;  // `accelerate` value meaning "1 + 0.1 x index"

    engine::Image* image = nullptr;  // the coin's own image, taken on creation

    // Launch: stores the arguments, activates the coin, makes it opaque white at scale 1 and places it
    // at `startPos`. `accelerate` is the speed factor; -1 means 1 + 0.1 x `index`. `tweenDuration`
    // must be positive; with 0 or less the coin stays idle where it was placed.
    void Move(int index, const glm::vec3& startPos, const glm::vec3& midPos, engine::Transform* targetTrans,
              float accelerate, std::function<void()> onComplete, float tweenDuration);

    // The quadratic Bezier point (1 - t)^2 start + 2t(1 - t) center + t^2 end.
    static glm::vec3 GetBezierPos(float t, const glm::vec3& start, const glm::vec3& center,
                                  const glm::vec3& end);

    // Flight state, read by the coin panel and tests.
    bool flying() const { return tweenTimer != tweenDuration; }
    int index() const { return index_; }
    float timer() const { return tweenTimer; }

private:
    void Create() override;
    void Update() override;
    void Arrive();
    void StopArrivalTweens();

    float tweenTimer = 0;     // flight time covered, seconds scaled by the speed factor
    float tweenDuration = 0;  // seconds; the coin is idle or arrived while the timer equals it
    glm::vec3 startPos{0.0f};
    glm::vec3 midPos{0.0f};
    engine::Transform* targetTrans = nullptr;
    engine::Ref<engine::SceneObject> targetObject;  // liveness of targetTrans
    glm::vec3 lastTargetPos{0.0f};                  // where the target was last seen
    int index_ = 0;                                 // the coin's index within its batch
    std::function<void()> onComplete;
    float accelerate = kIndexAcceleration;
};

}  // namespace game
