#pragma once
// The tweening library: time-based changes of a transform's pose, of an image's alpha or of any value
// reached through a getter and a setter.
//
//     using namespace engine::tween;
//     Move(transform(), gate, 0.5f).OnComplete([this] { body->isKinematic = true; });
//     Rotate(hand, {0, 0, 10}, 0.2f).SetEase(Ease::Linear).OnComplete([this] { ... });
//     Scale(icon, 1.1f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
//     tween = PunchScale(box, {0.1f, 0.1f, 0.1f}, 0.1f, 10, 1.0f);
//     To(*this, [this] { return m; }, [this](int v) { m = v; label->SetText(std::to_string(v)); }, n, 1.0f);
//
// Timing. Tweens advance in the frame's tween phase (after Update and the delayed calls, before
// LateUpdate) by the frame's game time (scaled; time scale 0 stops them). A tween created during a
// frame takes its first step in the next frame, so a tween started at game time t with delay d and
// duration D reaches its end in the first frame whose game time is at least t + d + D, like a delayed
// call. Start values are taken at the first step (after the delay), not when the tween is created.
// The last step always writes the exact end value (start value for a yoyo with an even loop count),
// however long the frame: a 5-second frame finishes a 0.2 s tween exactly on its end.
//
// Ownership. Every tween belongs to an owner object (the transform's object for transform tweens, the
// object or component given for value tweens) and dies with it without running any callback: no tween
// ever touches a destroyed object. SetLink adds a second object it dies with (say the component whose
// `this` the callbacks use). Pooled objects that are only deactivated keep their tweens running.
//
// Handles. A Tween is a weak handle: copying it is cheap, and once the tween has completed, been killed
// or died with its owner every call on it is a safe no-op and IsActive() is false. A default handle
// is empty.
//
// Callbacks (OnUpdate after each step, OnComplete once after the last) run on the main thread inside
// the tween phase; they may start new tweens (those take their first step next frame) and kill any
// tween, their own included.
#include <functional>
#include <memory>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::tween {

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop runs backwards, from the end value to the start value
};

class TweenCore;

// The object a tween belongs to and dies with: a scene object, or the object of a component or a
// transform. Converts implicitly, so any of the three can be passed where an owner is asked for.
class TweenOwner {
public:
    TweenOwner(const SceneObject& object);
    TweenOwner(const Component& component);
    TweenOwner(const Transform& transform);
    const Lifetime& lifetime() const { return life_; }

private:
    Lifetime life_;
};

class Tween {
public:
    Tween() = default;

    // Running or waiting for its delay: not completed, not killed, its owner (and link) alive.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Settings; each returns the handle for chaining and may be changed while the tween runs.
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);  // default: OutQuad
    Tween& SetDelay(float seconds);                                  // once, before the first loop
    // Number of loops (1 by default; -1 loops without end, and such a tween never completes).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Also dies (silently) when `other` is destroyed.
    Tween& SetLink(const TweenOwner& other);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween. With complete = true it first jumps to its final value and runs OnComplete
    // (not for a tween whose owner is gone); with false the value stays where it is and no callback
    // runs. Safe on a finished tween and from inside callbacks.
    void Kill(bool complete = false);

    float duration() const;  // seconds of one loop; 0 for an empty handle
    float elapsed() const;   // seconds into the current loop (after the delay)
    int completedLoops() const;

    // Same tween (or both empty).
    bool operator==(const Tween& other) const;

private:
    friend class TweenService;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> Live() const;

    std::weak_ptr<TweenCore> core_;
};

// ---- transform tweens (the transform's object owns them) ----

// World position.
Tween Move(Transform& target, const glm::vec3& end, float duration);
Tween MoveX(Transform& target, float end, float duration);
Tween MoveY(Transform& target, float end, float duration);
Tween MoveZ(Transform& target, float end, float duration);
// Local position (for a RectTransform: x and y are the anchored position).
Tween LocalMove(Transform& target, const glm::vec3& end, float duration);
Tween LocalMoveX(Transform& target, float end, float duration);
Tween LocalMoveY(Transform& target, float end, float duration);
Tween LocalMoveZ(Transform& target, float end, float duration);

// World / local rotation to Euler degrees (applied z, x, y) or a quaternion, the shortest way.
Tween Rotate(Transform& target, const glm::vec3& endEulerDegrees, float duration);
Tween Rotate(Transform& target, const glm::quat& end, float duration);
Tween LocalRotate(Transform& target, const glm::vec3& endEulerDegrees, float duration);
Tween LocalRotate(Transform& target, const glm::quat& end, float duration);
// Turns the transform so that its forward axis points at `worldPoint` (as Transform::LookAt with
// `worldUp`), the shortest way. The end rotation is worked out at the first step.
Tween LookAt(Transform& target, const glm::vec3& worldPoint, float duration,
             const glm::vec3& worldUp = glm::vec3(0, 1, 0));

// Local scale.
Tween Scale(Transform& target, const glm::vec3& end, float duration);
Tween Scale(Transform& target, float uniformEnd, float duration);
Tween ScaleX(Transform& target, float end, float duration);
Tween ScaleY(Transform& target, float end, float duration);
Tween ScaleZ(Transform& target, float end, float duration);

// Moves the world position to `end` in `numJumps` equal hops, each rising `jumpPower` above the
// straight line between start and end (a parabola); x and z follow the ease, the hops run in plain
// time. Ends exactly on `end`.
Tween Jump(Transform& target, const glm::vec3& end, float jumpPower, int numJumps, float duration);

// Shakes the local scale around its start: start + punch × a decaying wave of `vibrato` oscillations
// over the duration; `elasticity` (0..1) is how far the wave swings back past the start (1 fully,
// 0 not at all). Ends exactly on the start scale.
Tween PunchScale(Transform& target, const glm::vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
// The same on the local position.
Tween PunchPosition(Transform& target, const glm::vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// ---- value tweens through a getter and a setter ----

// The getter is read once, at the first step; the setter gets every new value. The value type is the
// getter's result: int (rounded to the nearest integer each step), float, glm::vec2, glm::vec3 or
// glm::vec4.
//     To(*this, [this] { return price; }, [this](int v) { price = v; }, price << 1, 0.5f);
template <class Getter, class Setter, class V>
Tween To(const TweenOwner& owner, Getter getter, Setter setter, V end, float duration);

// An alpha fade through a getter and a setter (a float value tween, named for what it does).
Tween Fade(const TweenOwner& owner, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
           float endAlpha, float duration);
// The alpha of anything with a colour (glm::vec4, alpha in .a) that is a component or scene object:
// either `color()` and `SetColor(const glm::vec4&)`, or a public field `color`. The graphic owns the
// tween.
template <class Graphic>
Tween Fade(Graphic& graphic, float endAlpha, float duration);

// ---- all tweens of an object ----

// Kills every tween owned by `target` (see Tween::Kill); returns how many were running.
int Kill(const TweenOwner& target, bool complete = false);
// The number of active tweens owned by `target`.
int ActiveCount(const TweenOwner& target);

// ---- template definitions ----

namespace detail {
Tween ValueTween(const TweenOwner& owner, std::function<int()> get, std::function<void(int)> set, int end,
                 float duration);
Tween ValueTween(const TweenOwner& owner, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration);
Tween ValueTween(const TweenOwner& owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                 glm::vec2 end, float duration);
Tween ValueTween(const TweenOwner& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                 glm::vec3 end, float duration);
Tween ValueTween(const TweenOwner& owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                 glm::vec4 end, float duration);
}  // namespace detail

template <class Getter, class Setter, class V>
Tween To(const TweenOwner& owner, Getter getter, Setter setter, V end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                      std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>,
                  "value tweens take int, float, glm::vec2, glm::vec3 or glm::vec4");
    return detail::ValueTween(owner, std::function<T()>(std::move(getter)),
                              std::function<void(T)>(std::move(setter)), static_cast<T>(end), duration);
}

template <class Graphic>
Tween Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;  // the graphic owns the tween, so it is alive whenever the tween steps
    if constexpr (requires { g->SetColor(g->color()); }) {
        return Fade(
            graphic, [g] { return g->color().a; },
            [g](float a) {
                auto c = g->color();
                c.a = a;
                g->SetColor(c);
            },
            endAlpha, duration);
    } else {
        return Fade(
            graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
    }
}

}  // namespace engine::tween
