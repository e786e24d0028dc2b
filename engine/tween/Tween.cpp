/*
 * Turns calls such as Move, Rotate, Punch or a value tween into running tweens, and implements the
 * handle that callers keep. A builder packs its work into two closures: one reads the start value,
 * the other writes the value for a given progress. Both share a small heap-allocated start value,
 * so the first must run before the second. Start puts the closures, the owner's lifetime and the
 * duration into a TweenCore and gives it to the TweenService, which returns the handle. The
 * handle's setters and Kill reach the core through Live, so they do nothing once the tween is
 * over.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenService.h"

namespace engine::tween {

// ---- owner ----

TweenOwner::TweenOwner(const SceneObject& object) : life_(object.lifetime()) {}
TweenOwner::TweenOwner(const Component& component) : life_(component.lifetime()) {}
// A transform is tied to its object's lifetime, so a transform tween and a tween owned by that
// object are found by the same Kill or ActiveCount.
TweenOwner::TweenOwner(const Transform& transform) : life_(transform.gameObject().lifetime()) {}

// ---- handle ----

std::shared_ptr<TweenCore> Tween::Live() const {
    // The locked pointer keeps the core alive for the whole of the caller's statement. The Active
    // check is needed as well, because a finished or killed core can still exist while something
    // holds it.
    std::shared_ptr<TweenCore> core = core_.lock();
    return core && core->Active() ? core : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto core = Live()) {
        // Both values are replaced together: SetEase(Ease::OutBack) without a second argument puts
        // an earlier custom overshoot back to the default.
        core->ease = ease;
        core->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Live()) core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = Live()) {
        // Negative counts all become -1 (endless) and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays
        // 3.
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetLink(const TweenOwner& other) {
    if (auto core = Live()) {
        // There is one link per tween, so a second SetLink replaces the first. The owner is kept
        // separately and is not affected.
        core->link = other.lifetime();
        core->hasLink = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // One callback is held at a time; passing an empty function stores null and so removes the
    // earlier one.
    if (auto core = Live())
        core->onUpdate =
            callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Live()) core->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The local shared pointer holds the core until Kill returns, even if a completion callback
    // makes the service let go of it.
    if (auto core = Live()) core->Kill(complete);
}

float Tween::duration() const {
    // The three readers lock the core without asking whether it is active, so they still give the
    // real figures of a finished tween while its core exists, and 0 after that.
    auto core = core_.lock();
    return core ? core->duration : 0.0f;
}

float Tween::elapsed() const {
    auto core = core_.lock();
    return core ? static_cast<float>(core->elapsed) : 0.0f;
}

int Tween::completedLoops() const {
    auto core = core_.lock();
    return core ? core->loopsDone : 0;
}

bool Tween::operator==(const Tween& other) const {
    // Compares which core the handles were made for, not whether it still exists. Two handles of
    // one finished tween stay equal, and neither becomes equal to an empty handle.
    return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

// ---- building ----

namespace {

// a at k = 0 and b at k = 1 exactly; beyond both for overshooting eases.
template <class T>
T Lerp(const T& a, const T& b, float k) {
    // The weighted sum makes the end exact: at k = 1 it is a * 0 + b, while a + (b - a) * k could
    // miss b by a rounding error. With a = 2, b = 10 and an overshooting k = 1.1 it gives -0.2 +
    // 11 = 10.8.
    return a * (1.0f - k) + b * k;
}

// The common last step of every builder here. `startup` reads the start value; `apply` gets the
// eased fraction first and the plain time fraction second, and only Jump uses the second.
Tween Start(const TweenOwner& owner, float duration, std::function<void()> startup,
            std::function<void(float, float)> apply) {
    TweenService* service = TweenService::Find();
    if (!service) {
        static bool warned = false;  // one line per run is enough to find the missing install
        if (!warned)
            Log::Warning("tween",
                         "tween: no tween service is installed (call InstallTween); tweens do nothing");
        warned = true;
        // The empty handle lets chained settings such as SetEase run on without effect, so callers
        // need no check.
        return Tween();
    }
    auto core = std::make_shared<TweenCore>();
    core->owner = owner.lifetime();
    core->ownerKey = owner.lifetime().get();
    // A negative, infinite or NaN duration becomes 0, so the core's duration is finite and not
    // negative.
    core->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    core->startup = std::move(startup);
    core->apply = std::move(apply);
    return service->Add(std::move(core));
}

// A tween of one vector property of a transform between its value at the first step and `end`.
template <class Get, class Set>
Tween VectorTween(Transform& target, float duration, Get get, Set set, glm::vec3 end) {
    // A raw pointer is enough because the tween is owned by this transform's object and dies with
    // it. The start value lives on the heap since the two closures are stored separately: one
    // writes it, the other reads it.
    Transform* t = &target;
    auto start = std::make_shared<glm::vec3>(0.0f);
    return Start(
        target, duration, [t, start, get] { *start = get(*t); },
        [t, start, set, end](float k, float) { set(*t, Lerp(*start, end, k)); });
}

// The same for one axis of it, leaving the other axes to whoever else moves them.
template <class Get, class Set>
Tween AxisTween(Transform& target, float duration, Get get, Set set, int axis, float end) {
    Transform* t = &target;
    auto start = std::make_shared<float>(0.0f);
    return Start(
        target, duration, [t, start, get, axis] { *start = get(*t)[axis]; },
        [t, start, get, set, axis, end](float k, float) {
            // The whole vector is read again at each step and one axis replaced, so MoveX and
            // MoveY can run on one transform together. Using a vector saved at the start would
            // undo the other tween's progress.
            glm::vec3 v = get(*t);
            v[axis] = Lerp(*start, end, k);
            set(*t, v);
        });
}

// Getter and setter pairs for the templates above and below. Both halves of a pair must use the
// same space, or a start read in one space would be written back in another.
const auto kWorldPos = [](const Transform& t) { return t.position(); };
const auto kSetWorldPos = [](Transform& t, const glm::vec3& v) { t.SetPosition(v); };
const auto kLocalPos = [](const Transform& t) { return t.localPosition(); };
const auto kSetLocalPos = [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); };
const auto kScale = [](const Transform& t) { return t.localScale(); };
const auto kSetScale = [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); };

// Rotation between the start and `end`, the shortest way round.
glm::quat Turn(const glm::quat& start, const glm::quat& end, float k) {
    // The ends skip slerp, so its rounding cannot shift the first or last pose. Between and beyond
    // them slerp works on the angle: a 90 degree turn at k = 1.1 stands at 99 degrees.
    if (k == 0.0f) return start;
    if (k == 1.0f) return end;
    return glm::slerp(start, end, k);
}

// The end comes as a function because LookAt can only work it out from the pose at the first step.
// `world` selects the space for both reading and writing, and `end` must answer in that same
// space.
Tween RotationTween(Transform& target, float duration, bool world, std::function<glm::quat(Transform&)> end) {
    Transform* t = &target;
    struct Span {
        glm::quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
    };
    auto span = std::make_shared<Span>();
    return Start(
        target, duration,
        [t, span, world, end = std::move(end)] {
            span->from = world ? t->rotation() : t->localRotation();
            span->to = glm::normalize(end(*t));
            // q and -q are the same rotation, but a negative dot product means the path between
            // them is the long one. From no rotation to 350 degrees, w is cos(175°), about -0.996;
            // negating the end turns 10 degrees backwards instead. A 360 degree end therefore
            // gives no visible turn.
            if (glm::dot(span->from, span->to) < 0.0f) span->to = -span->to;  // the short way
        },
        [t, span, world](float k, float) {
            const glm::quat q = Turn(span->from, span->to, k);
            if (world)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
        });
}

// A wave of `vibrato` oscillations that decays to 0 at x = 1; the swings below 0 are scaled by
// `elasticity`.
float PunchWave(float x, int vibrato, float elasticity) {
    // Beyond 1 the factor (1 - x) would turn negative and flip the wave, so progress from
    // overshooting eases is cut to rest here. With vibrato 10 and elasticity 0.5, x = 0.025 is the
    // first crest, 0.975, and x = 0.075 the first trough, -0.925 * 0.5 = -0.4625.
    if (x <= 0.0f || x >= 1.0f) return 0.0f;
    const float wave = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(vibrato) * x);
    return (1.0f - x) * (wave < 0.0f ? wave * elasticity : wave);
}

template <class Get, class Set>
Tween Punch(Transform& target, const glm::vec3& punch, float duration, int vibrato, float elasticity, Get get,
            Set set) {
    Transform* t = &target;
    auto start = std::make_shared<glm::vec3>(0.0f);
    // At 0 oscillations the sine would be 0 throughout and nothing would move.
    vibrato = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Start(
        target, duration, [t, start, get] { *start = get(*t); },
        [t, start, set, punch, vibrato, elasticity](float k, float) {
            set(*t, *start + punch * PunchWave(k, vibrato, elasticity));
        });
}

template <class T>
Tween Value(const TweenOwner& owner, std::function<T()> get, std::function<void(T)> set, T end,
            float duration) {
    // Without a getter the tween starts from T(); without a setter it still runs its time and
    // callbacks, but writes nothing.
    auto start = std::make_shared<T>();
    return Start(
        owner, duration, [start, get = std::move(get)] { *start = get ? get() : T(); },
        [start, set = std::move(set), end](float k, float) {
            if (set) set(Lerp(*start, end, k));
        });
}

}  // namespace

// Start and end are world points, so the path stays put in the world even if the parent moves
// during the tween. LocalMove instead travels along with the parent.
Tween Move(Transform& target, const glm::vec3& end, float duration) {
    return VectorTween(target, duration, kWorldPos, kSetWorldPos, end);
}
Tween MoveX(Transform& target, float end, float duration) {
    return AxisTween(target, duration, kWorldPos, kSetWorldPos, 0, end);
}
Tween MoveY(Transform& target, float end, float duration) {
    return AxisTween(target, duration, kWorldPos, kSetWorldPos, 1, end);
}
Tween MoveZ(Transform& target, float end, float duration) {
    return AxisTween(target, duration, kWorldPos, kSetWorldPos, 2, end);
}

Tween LocalMove(Transform& target, const glm::vec3& end, float duration) {
    return VectorTween(target, duration, kLocalPos, kSetLocalPos, end);
}
Tween LocalMoveX(Transform& target, float end, float duration) {
    return AxisTween(target, duration, kLocalPos, kSetLocalPos, 0, end);
}
Tween LocalMoveY(Transform& target, float end, float duration) {
    return AxisTween(target, duration, kLocalPos, kSetLocalPos, 1, end);
}
Tween LocalMoveZ(Transform& target, float end, float duration) {
    return AxisTween(target, duration, kLocalPos, kSetLocalPos, 2, end);
}

Tween Rotate(Transform& target, const glm::vec3& endEulerDegrees, float duration) {
    // Whole turns are lost in the quaternion: 370 degrees ends like 10.
    return Rotate(target, EulerToQuat(endEulerDegrees), duration);
}
Tween Rotate(Transform& target, const glm::quat& end, float duration) {
    return RotationTween(target, duration, true, [end](Transform&) { return end; });
}
Tween LocalRotate(Transform& target, const glm::vec3& endEulerDegrees, float duration) {
    return LocalRotate(target, EulerToQuat(endEulerDegrees), duration);
}
Tween LocalRotate(Transform& target, const glm::quat& end, float duration) {
    return RotationTween(target, duration, false, [end](Transform&) { return end; });
}

Tween LookAt(Transform& target, const glm::vec3& worldPoint, float duration, const glm::vec3& worldUp) {
    return RotationTween(target, duration, true, [worldPoint, worldUp](Transform& t) {
        // Transform::LookAt knows the turn; let it work it out and put the pose back.
        const glm::quat before = t.localRotation();
        // The pose is changed only for a moment: RotationTween has already read the start
        // rotation, and the local rotation is put back before returning. The point was copied at
        // creation, so a target that moves later is not followed.
        t.LookAt(worldPoint, worldUp);
        const glm::quat end = t.rotation();
        t.SetLocalRotation(before);
        return end;
    });
}

Tween Scale(Transform& target, const glm::vec3& end, float duration) {
    return VectorTween(target, duration, kScale, kSetScale, end);
}
Tween Scale(Transform& target, float uniformEnd, float duration) {
    return Scale(target, glm::vec3(uniformEnd), duration);
}
Tween ScaleX(Transform& target, float end, float duration) {
    return AxisTween(target, duration, kScale, kSetScale, 0, end);
}
Tween ScaleY(Transform& target, float end, float duration) {
    return AxisTween(target, duration, kScale, kSetScale, 1, end);
}
Tween ScaleZ(Transform& target, float end, float duration) {
    return AxisTween(target, duration, kScale, kSetScale, 2, end);
}

Tween Jump(Transform& target, const glm::vec3& end, float jumpPower, int numJumps, float duration) {
    Transform* t = &target;
    auto start = std::make_shared<glm::vec3>(0.0f);
    const int hops = std::max(1, numJumps);
    return Start(
        target, duration, [t, start] { *start = t->position(); },
        [t, start, end, jumpPower, hops](float k, float time) {
            glm::vec3 p = Lerp(*start, end, k);
            // Each hop is a parabola over its share of the time, 0 at both ends and jumpPower between.
            const float h = time * static_cast<float>(hops);
            // The position within the current hop, 0 to 1. With 2 hops, time 0.25 gives h = 0.5
            // and s = 0.5, the full jumpPower; time 0.625 gives h = 1.25 and s = 0.25, so 4 * 0.25
            // * 0.75 = 0.75 of it.
            const float s = h - std::floor(h);
            if (time > 0.0f && time < 1.0f) p.y += jumpPower * 4.0f * s * (1.0f - s);
            t->SetPosition(p);
        });
}

Tween PunchScale(Transform& target, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(target, punch, duration, vibrato, elasticity, kScale, kSetScale);
}

Tween PunchPosition(Transform& target, const glm::vec3& punch, float duration, int vibrato,
                    float elasticity) {
    // The punch is on the local position, so its direction is in the parent's axes.
    return Punch(target, punch, duration, vibrato, elasticity, kLocalPos, kSetLocalPos);
}

Tween Fade(const TweenOwner& owner, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
           float endAlpha, float duration) {
    // Alpha is not clamped: a fade from 0 to 1 with OutBack hands the setter values up to about
    // 1.1.
    return Value<float>(owner, std::move(getAlpha), std::move(setAlpha), endAlpha, duration);
}

int Kill(const TweenOwner& target, bool complete) {
    TweenService* service = TweenService::Find();
    // Without a service nothing can be running, so the answer is 0, with no warning.
    return service ? service->Kill(target.lifetime(), complete) : 0;
}

int ActiveCount(const TweenOwner& target) {
    TweenService* service = TweenService::Find();
    return service ? service->ActiveCount(target.lifetime()) : 0;
}

namespace detail {

// Separate from Value because Lerp on int would cut off the fraction: 10 to 20 at k = 0.57 is
// 15.7, which must give 16 and not 15. The setter is called at each step, even when the rounded
// number has not changed.
Tween ValueTween(const TweenOwner& owner, std::function<int()> get, std::function<void(int)> set, int end,
                 float duration) {
    auto start = std::make_shared<int>(0);
    return Start(
        owner, duration, [start, get = std::move(get)] { *start = get ? get() : 0; },
        [start, set = std::move(set), end](float k, float) {
            // In double, so that k = 1 gives `end` exactly; each step rounds to the nearest integer.
            const double v = static_cast<double>(*start) + (static_cast<double>(end) - *start) * k;
            if (set) set(static_cast<int>(std::lround(v)));
        });
}
Tween ValueTween(const TweenOwner& owner, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration) {
    return Value<float>(owner, std::move(get), std::move(set), end, duration);
}
Tween ValueTween(const TweenOwner& owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                 glm::vec2 end, float duration) {
    return Value<glm::vec2>(owner, std::move(get), std::move(set), end, duration);
}
Tween ValueTween(const TweenOwner& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                 glm::vec3 end, float duration) {
    return Value<glm::vec3>(owner, std::move(get), std::move(set), end, duration);
}
Tween ValueTween(const TweenOwner& owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                 glm::vec4 end, float duration) {
    return Value<glm::vec4>(owner, std::move(get), std::move(set), end, duration);
}

}  // namespace detail

}  // namespace engine::tween
