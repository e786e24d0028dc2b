#pragma once
// Private to engine/physics: which collider pairs touch after a step, which of them began touching, and
// the delivery of their enter callbacks.
//
// Pairs are keyed by the two colliders' join ids (a collider gets a fresh id each time it joins the
// world, so a re-enabled collider reports again). A pair begins when Bullet has a contact point closer
// than 1 mm and it was not in touch after the previous step; it stays in touch while Bullet keeps any
// contact point for it (within its breaking distance, about 1–2 cm), so resting contacts that jitter do
// not report again. Pairs of crowd members come from the crowd solver under the same rules (touching
// within its margin of 2 cm).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/KeySet.h"

class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace engine::physics_detail {

struct ColliderProxy;

// The key of a pair of colliders: their two join ids, the lower one first.
inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

// A touch the crowd solver found: a crowd member `a` and another member or a course collider `b`.
struct CrowdContact {
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    uint64_t key = 0;      // PairKey of their ids
    int32_t memberA = -1;  // indices of the two in the crowd store (b: -1 for a course collider)
    int32_t memberB = -1;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, from b towards a
    float separation = 0.0f;
};

class ContactReport {
public:
    void Reserve(size_t pairs);
    // Reads Bullet's manifolds after a step; `resolve` maps a Bullet object and a compound child index to
    // the collider of that side. `crowd` are the crowd solver's touches, `crowdVelocities` the crowd
    // members' velocities (by their BodyProxy's member index).
    using Resolve = ColliderProxy* (*)(const btCollisionObject*, int childIndex);
    void Collect(btCollisionDispatcher& dispatcher, Resolve resolve, const std::vector<CrowdContact>& crowd,
                 const std::vector<glm::vec3>& crowdVelocities);
    // Calls OnCollisionEnter / OnTriggerEnter for the pairs that began, sorted by their keys.
    void Dispatch();
    int touching() const { return static_cast<int>(previous_.size() + crowdPrevious_.size()); }

    // A collider or body leaves the world. While a step's contacts are being delivered, the report keeps a
    // Ref to it, so that later deliveries of that step can tell whether a callback destroyed it.
    void Departed(Component& component);

private:
    // One side of a pair that began. Plain pointers: everything in the event was alive when the event was
    // made (in Collect, with no game code run before Dispatch), and what leaves the world during Dispatch
    // is listed by Departed first; see Alive().
    struct Side {
        Collider* collider = nullptr;
        SceneObject* object = nullptr;      // the collider's own object
        Transform* transform = nullptr;     // its transform
        Rigidbody* body = nullptr;          // nullptr for a static collider
        SceneObject* bodyObject = nullptr;  // the body's object when it is not the collider's own
        glm::vec3 velocity{0.0f};
    };
    struct Event {
        uint64_t key = 0;
        bool trigger = false;
        int count = 0;  // contact points, from points_[first] on; normals from b towards a
        uint32_t first = 0;
        Side a, b;  // a has the lower id
    };
    void Consider(btPersistentManifold& m, ColliderProxy* c0, ColliderProxy* c1, int onlyPoint);
    void Begin(const btPersistentManifold& m, ColliderProxy* c0, ColliderProxy* c1, uint64_t key, int first,
               int last);
    void ConsiderCrowd(const CrowdContact& touch);
    // A new event for a pair that began (no contact points yet), or nullptr when the pair does not report.
    Event* NewEvent(ColliderProxy* c0, ColliderProxy* c1, uint64_t key, const glm::vec3& v0,
                    const glm::vec3& v1);
    void Deliver(const Event& e, bool sideA) const;
    // Fetches ahead what the deliveries of the events a few places after order_[k] will read.
    void ComingUp(size_t k, size_t count) const;
    static constexpr size_t kEventAhead = 12, kObjectAhead = 8, kListAhead = 4, kListenerAhead = 2;
    static constexpr size_t kTouchAhead = 24;  // crowd touches: their keys' slots and proxies
    // False once `component` (a collider or body that was in the world when the step's events were made)
    // has been destroyed by a callback.
    bool Alive(const Component* component) const;

    std::vector<uint64_t> previous_;  // Bullet's pairs in touch, sorted
    std::vector<uint64_t> current_;
    KeySet crowdPrevious_,
        crowdCurrent_;  // the crowd's pairs in touch (never Bullet's: members are not in it)
    std::vector<Event> events_;
    std::vector<ContactPoint> points_;
    std::vector<Event> dispatching_;
    std::vector<ContactPoint> dispatchingPoints_;
    bool inDispatch_ = false;
    // What left the world during this Dispatch, sorted by address.
    std::vector<std::pair<const Component*, Ref<Component>>> departed_;
    std::vector<std::pair<uint64_t, uint32_t>> order_;  // (key, index into dispatching_)
    // Pairs with a compound body: Bullet drops a child's manifold as soon as the child's exact box stops
    // overlapping the other's (no contact margin), so a resting child flickers. Such a pair stays in touch
    // while the two objects' broadphase boxes (which carry the margin) still overlap.
    struct CompoundPair {
        uint64_t key;
        ColliderProxy* a;
        ColliderProxy* b;
    };
    std::vector<CompoundPair> compoundNow_, compoundPrevious_;
    int step_ = 0;
    const std::vector<glm::vec3>* crowdVelocities_ = nullptr;  // during Collect
};

}  // namespace engine::physics_detail
