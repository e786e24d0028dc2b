#include "engine/physics/ContactReport.h"

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {
namespace {

constexpr float kBeginDistance = 0.001f;  // metres
constexpr int kSeenApart = -1;            // manifold stamp: checked, neither touching nor touching before

float Nearest(const btPersistentManifold& m, int first, int last) {
    float nearest = 1e30f;
    for (int p = first; p < last; ++p) nearest = std::min(nearest, m.getContactPoint(p).getDistance());
    return nearest;
}

const btCollisionObject* ObjectOf(const ColliderProxy* c) {
    if (c->objectInWorld) return c->object.get();
    if (c->body && c->body->inWorld) return c->body->body.get();
    return nullptr;
}

glm::vec3 BodyVelocity(const btCollisionObject* o) {
    if (!o) return glm::vec3(0.0f);
    if (const btRigidBody* rb = btRigidBody::upcast(o)) return ToGlm(rb->getLinearVelocity());
    return glm::vec3(0.0f);
}

bool BroadphaseOverlap(const ColliderProxy* a, const ColliderProxy* b) {
    const btCollisionObject* oa = ObjectOf(a);
    const btCollisionObject* ob = ObjectOf(b);
    if (!oa || !ob || !oa->getBroadphaseHandle() || !ob->getBroadphaseHandle()) return false;
    const btBroadphaseProxy& pa = *oa->getBroadphaseHandle();
    const btBroadphaseProxy& pb = *ob->getBroadphaseHandle();
    return TestAabbAgainstAabb2(pa.m_aabbMin, pa.m_aabbMax, pb.m_aabbMin, pb.m_aabbMax);
}

bool Dynamic(const ColliderProxy* c) {
    return c->body && c->body->inWorld && !c->body->wasKinematic;
}

}  // namespace

void ContactReport::Reserve(size_t pairs) {
    previous_.reserve(pairs);
    current_.reserve(pairs);
    events_.reserve(64);
    dispatching_.reserve(64);
    points_.reserve(64);
    dispatchingPoints_.reserve(64);
}

void ContactReport::Collect(btCollisionDispatcher& dispatcher, Resolve resolve,
                            const std::vector<CrowdContact>& crowd,
                            const std::vector<glm::vec3>& crowdVelocities) {
    crowdVelocities_ = &crowdVelocities;
    current_.clear();
    events_.clear();
    points_.clear();
    const int previousStep = step_;
    step_ = step_ == 0x7fffffff ? 1 : step_ + 1;
    const int n = dispatcher.getNumManifolds();
    // The most keys this step can list for Bullet's pairs: a point of every manifold and every compound
    // pair kept. The two key lists trade places after each step, so both get room, at least doubling, so
    // that touches that go up and down by a few do not take new memory every step. (The crowd's keys go
    // to their own sets, sized for the step's touches.)
    if (const size_t most = static_cast<size_t>(n) * 4 + compoundPrevious_.size();
        current_.capacity() < most || previous_.capacity() < most) {
        const size_t room = std::max(most, 2 * std::max(current_.capacity(), previous_.capacity()));
        current_.reserve(room);
        previous_.reserve(room);
    }
    for (int i = 0; i < n; ++i) {
        btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m.getBody0();
        const btCollisionObject* o1 = m.getBody1();
        const int id0 = o0->getUserIndex2(), id1 = o1->getUserIndex2();
        if (id0 > 0 && id1 > 0) {
            const uint64_t key = PairKey(static_cast<uint32_t>(id0), static_cast<uint32_t>(id1));
            if (m.m_companionIdA == previousStep && previousStep != 0) {
                m.m_companionIdA = step_;
                current_.push_back(key);
                continue;
            }
            if (m.m_companionIdA == kSeenApart && Nearest(m, 0, points) > kBeginDistance) continue;
            Consider(m, resolve(o0, -1), resolve(o1, -1), -1);
        } else {
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& pt = m.getContactPoint(p);
                Consider(m, resolve(o0, pt.m_index0), resolve(o1, pt.m_index1), p);
            }
        }
    }
    crowdCurrent_.Reset(crowd.size());
    for (size_t k = 0; k < crowd.size(); ++k) {
        // The keys go all over the two sets, and a touch that begins reads both sides' proxies: asked
        // for a few touches ahead.
        if (k + kTouchAhead < crowd.size()) {
            const CrowdContact& ahead = crowd[k + kTouchAhead];
            crowdPrevious_.ComingUp(ahead.key);
            crowdCurrent_.ComingUp(ahead.key);
            __builtin_prefetch(ahead.a);
            __builtin_prefetch(ahead.b);
        }
        ConsiderCrowd(crowd[k]);
    }
    crowdPrevious_.swap(crowdCurrent_);
    for (const CompoundPair& p : compoundPrevious_) {
        const bool seen = std::any_of(compoundNow_.begin(), compoundNow_.end(),
                                      [&p](const CompoundPair& q) { return q.key == p.key; });
        if (seen || !p.a->collider || !p.b->collider || PairKey(p.a->id, p.b->id) != p.key) continue;
        if (!BroadphaseOverlap(p.a, p.b)) continue;
        current_.push_back(p.key);
        compoundNow_.push_back(p);
    }
    compoundPrevious_.swap(compoundNow_);
    compoundNow_.clear();
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    previous_.swap(current_);
}

void ContactReport::Consider(btPersistentManifold& m, ColliderProxy* c0, ColliderProxy* c1, int onlyPoint) {
    if (!c0 || !c1 || !c0->collider || !c1->collider || c0 == c1) return;
    const uint64_t key = PairKey(c0->id, c1->id);
    if (std::binary_search(previous_.begin(), previous_.end(), key)) {
        m.m_companionIdA = step_;
        current_.push_back(key);
        if (onlyPoint >= 0) compoundNow_.push_back({key, c0, c1});
        return;
    }
    const int first = onlyPoint < 0 ? 0 : onlyPoint;
    const int last = onlyPoint < 0 ? m.getNumContacts() : onlyPoint + 1;
    if (Nearest(m, first, last) > kBeginDistance) {
        if (onlyPoint < 0) m.m_companionIdA = kSeenApart;
        return;
    }
    m.m_companionIdA = step_;
    current_.push_back(key);
    if (onlyPoint >= 0) compoundNow_.push_back({key, c0, c1});
    Begin(m, c0, c1, key, first, last);
}

// A crowd touch is listed by the step that found it, with no game code run since: both colliders are
// alive and their ids are the key's.
void ContactReport::ConsiderCrowd(const CrowdContact& touch) {
    const uint64_t key = touch.key;
    if (crowdPrevious_.Contains(key)) {
        crowdCurrent_.Insert(key);
        return;
    }
    ColliderProxy* c0 = touch.a;
    ColliderProxy* c1 = touch.b;
    if (touch.separation > kBeginDistance || c0 == c1) return;
    if (!crowdCurrent_.Insert(key)) return;  // listed twice in this step: it began once
    const std::vector<glm::vec3>& velocities = *crowdVelocities_;
    Event* e = NewEvent(c0, c1, key, velocities[touch.memberA],
                        touch.memberB >= 0 ? velocities[touch.memberB] : BodyVelocity(ObjectOf(c1)));
    if (!e) return;
    // The touch's normal points from c1 towards c0; the event's from b towards a.
    e->count = 1;
    points_.push_back({touch.point, c0->id < c1->id ? touch.normal : -touch.normal, touch.separation});
}

ContactReport::Event* ContactReport::NewEvent(ColliderProxy* c0, ColliderProxy* c1, uint64_t key,
                                              const glm::vec3& v0, const glm::vec3& v1) {
    const bool trigger = c0->trigger || c1->trigger;
    if (trigger ? !(c0->body || c1->body) : !(Dynamic(c0) || Dynamic(c1))) return nullptr;
    // A body's object is a second receiver only when it is not the collider's own (a child collider).
    // Everything comes from the proxies: the collider and the body lie elsewhere in memory and are not
    // read until the delivery needs them.
    auto side = [](const ColliderProxy* c, const glm::vec3& velocity) {
        Side s;
        s.collider = c->collider;
        s.object = c->owner;
        s.transform = c->ownerTransform;
        if (c->body && c->body->rb) {
            s.body = c->body->rb;
            if (c->body->owner != s.object) s.bodyObject = c->body->owner;
        }
        s.velocity = velocity;
        return s;
    };
    // Side a is the collider with the lower id.
    const bool zeroIsA = c0->id < c1->id;
    Event& e = events_.emplace_back();
    e.key = key;
    e.trigger = trigger;
    e.first = static_cast<uint32_t>(points_.size());
    e.a = zeroIsA ? side(c0, v0) : side(c1, v1);
    e.b = zeroIsA ? side(c1, v1) : side(c0, v0);
    return &e;
}

void ContactReport::Begin(const btPersistentManifold& m, ColliderProxy* c0, ColliderProxy* c1, uint64_t key,
                          int first, int last) {
    Event* e = NewEvent(c0, c1, key, BodyVelocity(m.getBody0()), BodyVelocity(m.getBody1()));
    if (!e) return;
    // Bullet's normal points from body 1 towards body 0.
    const bool zeroIsA = c0->id < c1->id;
    for (int p = first; p < last && e->count < Collision::kMaxContacts; ++p) {
        const btManifoldPoint& pt = m.getContactPoint(p);
        ContactPoint& cp = points_.emplace_back();
        ++e->count;
        cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        cp.normal = ToGlm(zeroIsA ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
        cp.separation = pt.getDistance();
    }
}

void ContactReport::Dispatch() {
    if (events_.empty()) return;
    // The callbacks may start and end contacts of their own only in later steps; keep this list apart.
    dispatching_.swap(events_);
    dispatchingPoints_.swap(points_);
    events_.clear();
    points_.clear();
    order_.clear();
    for (uint32_t i = 0; i < dispatching_.size(); ++i) order_.emplace_back(dispatching_[i].key, i);
    std::sort(order_.begin(), order_.end());
    inDispatch_ = true;
    uint64_t lastKey = 0;
    const size_t count = order_.size();
    for (size_t k = 0; k < count; ++k) {
        ComingUp(k, count);
        const auto [key, index] = order_[k];
        if (key == lastKey) continue;  // a compound pair met at several points
        lastKey = key;
        const Event& e = dispatching_[index];
        if (Alive(e.a.collider) && Alive(e.b.collider)) Deliver(e, true);
        if (Alive(e.b.collider) && Alive(e.a.collider)) Deliver(e, false);
    }
    inDispatch_ = false;
    departed_.clear();
    dispatching_.clear();
    dispatchingPoints_.clear();
}

// A crowd's events reach people all over the heap, and each delivery follows pointers: the event to its
// objects, an object to its list of components, the list to the components that listen. The dispatch asks
// for each link a few events ahead, one link per stage, so that every stage reads only what the one before
// has fetched by then.
void ContactReport::ComingUp(size_t k, size_t count) const {
    auto event = [&](size_t ahead) -> const Event* {
        return k + ahead < count ? &dispatching_[order_[k + ahead].second] : nullptr;
    };
    auto fetch = [](const void* p, size_t bytes) {
        for (size_t line = 0; line < bytes; line += 64)
            __builtin_prefetch(static_cast<const char*>(p) + line);
    };
    if (const Event* e = event(kEventAhead)) fetch(e, sizeof(Event));
    if (const Event* e = event(kObjectAhead))
        for (const Side* s : {&e->a, &e->b}) {
            if (s->object) fetch(s->object, sizeof(SceneObject));
            if (s->bodyObject) fetch(s->bodyObject, sizeof(SceneObject));
            if (s->body) fetch(s->body, 2 * 64);
        }
    // The objects a side's delivery calls, read only while its collider (and body) is still in the world:
    // an object whose collider has departed in this dispatch may be gone.
    auto receivers = [this](const Side& s) -> std::array<const SceneObject*, 2> {
        if (!Alive(s.collider)) return {};
        return {s.object, Alive(s.body) ? s.bodyObject : nullptr};
    };
    if (const Event* e = event(kListAhead))
        for (const Side* s : {&e->a, &e->b})
            for (const SceneObject* o : receivers(*s))
                if (o) __builtin_prefetch(o->components().data());
    if (const Event* e = event(kListenerAhead))
        for (const Side* s : {&e->a, &e->b})
            for (const SceneObject* o : receivers(*s)) {
                if (!o) continue;
                const auto& components = o->components();
                for (size_t i = 0; i < components.size(); ++i)
                    if (o->Hears(i, e->trigger)) fetch(components[i].get(), 2 * 64);
            }
}

void ContactReport::Departed(Component& component) {
    if (!inDispatch_) return;
    const auto at = std::lower_bound(departed_.begin(), departed_.end(), &component,
                                     [](const auto& d, const Component* c) { return d.first < c; });
    // Left and joined again in this Dispatch: the same object's lifetime, kept once.
    if (at != departed_.end() && at->first == &component) return;
    departed_.insert(at, {&component, Ref<Component>(&component)});
}

bool ContactReport::Alive(const Component* component) const {
    if (departed_.empty()) return true;  // nothing of the step's events left the world yet
    const auto at = std::lower_bound(departed_.begin(), departed_.end(), component,
                                     [](const auto& d, const Component* c) { return d.first < c; });
    // Still in the world since the events were made, so not destroyed; or left, and then its Ref says.
    return at == departed_.end() || at->first != component || static_cast<bool>(at->second);
}

void ContactReport::Deliver(const Event& e, bool sideA) const {
    const Side& self = sideA ? e.a : e.b;
    const Side& other = sideA ? e.b : e.a;
    Collision collision;
    if (!e.trigger) {
        collision.collider = other.collider;
        collision.rigidbody = other.body && Alive(other.body) ? other.body : nullptr;
        collision.gameObject = other.object;
        collision.transform = other.transform;
        collision.thisCollider = self.collider;
        collision.relativeVelocity = other.velocity - self.velocity;
        collision.contactCount = e.count;
        for (int i = 0; i < e.count; ++i) {
            collision.contacts[i] = dispatchingPoints_[e.first + i];
            if (!sideA) collision.contacts[i].normal = -collision.contacts[i].normal;
        }
    }
    // The collider's own object, then its body's object when that is another one (a child collider). An
    // object lives as long as the collider or body on it.
    const std::pair<SceneObject*, const Component*> targets[2] = {{self.object, self.collider},
                                                                  {self.bodyObject, self.body}};
    for (const auto& [target, holder] : targets) {
        if (!target) continue;
        // Anything may have been destroyed, deactivated or disabled by a call: checked before the first
        // call and after each one (nothing else runs meanwhile).
        auto alive = [&, holder = holder] {
            return Alive(holder) && Alive(other.collider) && Alive(self.collider);
        };
        if (!alive()) return;
        for (size_t i = 0; i < target->components().size(); ++i) {
            if (!target->Hears(i, e.trigger)) continue;  // passed over without reading the component
            Component* c = target->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (e.trigger)
                c->OnTriggerEnter(*other.collider);
            else
                c->OnCollisionEnter(collision);
            if (!alive()) return;
        }
    }
}

}  // namespace engine::physics_detail
