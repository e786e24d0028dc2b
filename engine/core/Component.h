#pragma once
// The base of every behaviour on a scene object.
//
// Steps (each a virtual that does nothing by default; override only what you use):
//   Create      once, when the object is first active in the hierarchy (at once for an active object,
//               on its first activation for one built inactive)
//   OnEnable    each time the component becomes active and enabled (right after Create the first time)
//   OnDisable   each time it stops being active and enabled
//   Start       once, before the first Update, in the frame's first-frame phase
//   FixedUpdate every physics step (0.02 s)
//   Update      every frame
//   LateUpdate  every frame, after delayed calls and tweens
//   OnDestroy   when the object is removed at the end of the frame
//   OnCollisionEnter / OnTriggerEnter  when a contact begins (see engine/physics)
// The frame order is written once, in Engine::Frame.
//
// The per-frame walks (FixedUpdate, Update, LateUpdate) only visit components that override the step:
// a component made by type (AddComponent, content) whose type plainly does not override a step never
// joins its walk, and otherwise the base step, the first time it runs for a component, marks that
// component and the walk leaves it out from then on. So an override must not call the base
// Component::FixedUpdate/Update/LateUpdate (they do nothing anyway). The contact steps are learned alike (see
// SceneObject::Hears), so an override of OnCollisionEnter/OnTriggerEnter must not call the base either.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // A disabled component runs no steps and gets no callbacks; its object stays as it is.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy (and not suspended by the content builder).
    bool isActiveAndEnabled() const { return enabled_ && ownerLive_; }

    Lifetime lifetime() const;

    // Delayed calls: run `method` after `delaySeconds` of game time, also when the object has been
    // deactivated in the meantime, never after it has been destroyed.
    template <class C>
    void Invoke(void (C::*method)(), float delaySeconds) {
        C* self = static_cast<C*>(this);
        ScheduleCall(
            KeyOf(method), [self, method] { (self->*method)(); }, delaySeconds);
    }
    template <class C>
    void CancelInvoke(void (C::*method)()) {
        CancelCalls(KeyOf(method));
    }
    template <class C>
    bool IsInvoking(void (C::*method)()) const {
        return HasCall(KeyOf(method));
    }
    void CancelInvoke();  // all of this component's delayed calls

    // While paused, the frame's Update walk passes this component over without reading it; it keeps its
    // place in the walk order, so resuming changes nothing else. For a component that has nothing to do
    // for a while (an idle effect): a crowd carries thousands of them.
    void SetUpdatePaused(bool paused);

    // Steps, called by the engine.
    virtual void Create() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { notOverridden_ |= kFixedStep; }
    virtual void Update() { notOverridden_ |= kUpdateStep; }
    virtual void LateUpdate() { notOverridden_ |= kLateStep; }
    virtual void OnDestroy() {}
    // The base contact steps tell the owner that this component does not listen, so that contact delivery
    // can pass it over from then on without touching it (SceneObject::Hears).
    virtual void OnCollisionEnter(const Collision& /*collision*/);
    virtual void OnTriggerEnter(Collider& /*other*/);

    using CallKey = std::array<unsigned char, 16>;

    // The per-frame steps, as bits, and the contact steps.
    enum : unsigned char {
        kFixedStep = 1,
        kUpdateStep = 2,
        kLateStep = 4,
        kCollisionStep = 8,
        kTriggerStep = 16
    };

    // The per-frame steps (bits above) a T leaves to the base, known from its type: the walks leave such
    // a component out from the start, instead of learning it from its first step (which one on an object
    // that stays inactive never takes). A step T declares where this cannot see it (a private override)
    // counts as overridden.
    template <class T>
    static constexpr unsigned char BaseStepsOf() {
        using Step = void (Component::*)();
        unsigned char steps = 0;
        if constexpr (requires { &T::FixedUpdate; })
            if (std::is_same_v<decltype(&T::FixedUpdate), Step>) steps |= kFixedStep;
        if constexpr (requires { &T::Update; })
            if (std::is_same_v<decltype(&T::Update), Step>) steps |= kUpdateStep;
        if constexpr (requires { &T::LateUpdate; })
            if (std::is_same_v<decltype(&T::LateUpdate), Step>) steps |= kLateStep;
        return steps;
    }
    // Marks a freshly made T with the steps it leaves to the base, before it joins a scene.
    template <class T>
    static void LeaveOutBaseSteps(T& component) {
        static_cast<Component&>(component).notOverridden_ |= BaseStepsOf<T>();
    }

protected:
    // Asks the per-frame walks to call ComingUp a few entries before this component's turn: for a step
    // that reads objects lying all over the heap (an animator's parts), so it can ask for them early.
    // Call it from the constructor.
    void AskForLookahead() { lookahead_ = true; }

private:
    friend class SceneObject;
    friend class Scene;

    // Called by a walk ahead of this component's step, twice: first (`near` false) to fetch the
    // component's own memory, then, closer to its turn, to fetch what that memory points to. Only a
    // hint: it must change nothing.
    virtual void ComingUp(bool /*near*/) const {}

    template <class M>
    static CallKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(CallKey));
        CallKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void ScheduleCall(const CallKey& key, std::function<void()> call, float delaySeconds);
    void CancelCalls(const CallKey& key);
    bool HasCall(const CallKey& key) const;

    SceneObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, which it keeps for its whole life
    Scene* scene_ = nullptr;          // the owner's, likewise (asked every frame by many steps)
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable has run without a matching OnDisable
    bool startQueued_ = false;
    // The owner is active in the hierarchy and not suspended: kept by the owner whenever either changes,
    // so that the per-frame walks and isActiveAndEnabled read this component alone.
    bool ownerLive_ = false;
    bool lookahead_ = false;           // the walks call ComingUp ahead of its turn
    unsigned char notOverridden_ = 0;  // steps found to be the base's (bits above)
    std::uint64_t order_ = 0;          // registration order in the scene (its lists are sorted by it)
    std::uint32_t slot_ = 0;           // its entry in the scene's paused steps, once registered
};

}  // namespace engine
