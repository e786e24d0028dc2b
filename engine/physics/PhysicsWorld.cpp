/*
 * Turns component calls and engine steps into changes on one Bullet world plus the crowd's own
 * arrays. Joining or changing a component builds nothing at once: it marks a proxy dirty, and the
 * next step's push places and builds it. Leaving acts immediately, and the emptied proxy goes to a
 * free list for reuse. A body's velocity therefore has three possible homes: the crowd store while
 * it is a member, the Bullet body once built, and the component before the first build, while
 * kinematic or after leaving.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// The collider a contact point belongs to on one side.
ColliderProxy* PhysicsWorld::Impl::ColliderAt(const btCollisionObject* o, int childIndex) {
    // An object of a collider's own carries its proxy directly; otherwise the pointer is a body's,
    // and one of its solids must be chosen.
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(o->getUserPointer());
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    if (b->solids.size() == 1) return b->solids.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return b->solids.front();
    // Rebuild adds compound children in the order of `solids`, so child 2 is solids[2].
    return b->solids[childIndex];
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
// Defined here, where Impl is a complete type, as unique_ptr needs to destroy it.
PhysicsWorld::~PhysicsWorld() = default;

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return *impl_->world;
}

void PhysicsWorld::SetCrowdThreads(int threads) {
    impl_->settings.crowdThreads = std::max(0, threads);
    impl_->workers.reset();  // started again, with the new count, for the next big crowd
}

int PhysicsWorld::crowdThreads() const {
    const int threads = impl_->settings.crowdThreads;
    return threads > 0 ? threads : WorkerPool::Available(kCrowdThreadsAtMost);
}

void PhysicsWorld::PhysicsStep(Scene& /*scene*/, float dt) {
    Step(dt);
}

void PhysicsWorld::Step(float dt) {
    Impl& m = *impl_;
    m.Push();
    // With dt 0 nothing moves, but pending changes are still built and contacts still collected.
    if (dt > 0.0f) {
        // Zero sub-steps makes Bullet advance by dt itself. Otherwise it would count in fixed
        // steps of 1/60 s, and a dt of 0.02 would leave about 0.0033 s over for later.
        m.world->stepSimulation(dt, 0);
        m.StepCrowd(dt);
    }
    m.Pull();
    m.contacts.Collect(*m.dispatcher, &Impl::ColliderAt, m.crowdContacts, m.store.velocities);
    // Callbacks run last because they may remove bodies, which reorders the velocities that
    // Collect reads.
    m.contacts.Dispatch();
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(impl_->world->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    impl_->world->setGravity(ToBt(g));
    // Bullet passes new world gravity only to awake bodies it holds. This loop also reaches
    // sleeping ones and crowd members, whose step uses the copy in the store.
    for (BodyProxy* b : impl_->liveBodies)
        if (b->body && b->rb->useGravity_) {
            b->body->setGravity(ToBt(g));
            b->body->activate(true);
            if (b->member >= 0) impl_->store.states[b->member].gravity = g;
        }
}

int PhysicsWorld::colliderCount() const {
    int n = 0;
    // A trigger or static collider counts through its own object, a solid through its body.
    for (const ColliderProxy* c : impl_->liveColliders)
        if (c->objectInWorld || (c->body && c->body->inWorld && !c->trigger)) ++n;
    return n;
}

int PhysicsWorld::bodyCount() const {
    int n = 0;
    for (const BodyProxy* b : impl_->liveBodies) n += b->inWorld ? 1 : 0;
    return n;
}

int PhysicsWorld::touchingPairs() const {
    return impl_->contacts.touching();
}

// ---- components ----

void PhysicsWorld::Join(Collider& collider) {
    if (collider.proxy_) return;
    ColliderProxy* c = impl_->NewColliderProxy();
    c->collider = &collider;
    c->owner = &collider.gameObject();
    c->ownerTransform = &collider.transform();
    c->ref = Ref<Collider>(&collider);
    // Ids grow with each join, so sorting by id gives join order; a collider that leaves and
    // rejoins gets a new one.
    c->id = ++impl_->nextColliderId;
    c->body = nullptr;
    c->dirty = false;
    c->objectInWorld = false;
    collider.proxy_ = c;
    collider.world_ = this;
    impl_->liveColliders.push_back(c);
    impl_->MarkDirty(c);
}

void PhysicsWorld::Leave(Collider& collider) {
    ColliderProxy* c = collider.proxy_;
    if (!c) return;
    Impl& m = *impl_;
    m.contacts.Departed(collider);
    // Detaching comes before releasing the shape, so nothing in the world still uses it. For a
    // solid, this takes its whole body out until the next rebuild.
    m.Detach(c);
    m.ReleaseShape(c);
    c->dirty = false;
    m.dirtyColliders.erase(std::remove(m.dirtyColliders.begin(), m.dirtyColliders.end(), c),
                           m.dirtyColliders.end());
    auto it = std::find(m.liveColliders.begin(), m.liveColliders.end(), c);
    // The last entry fills the gap, so the list's order is not kept: removing B from A, B, C, D
    // leaves A, D, C.
    if (it != m.liveColliders.end()) {
        *it = m.liveColliders.back();
        m.liveColliders.pop_back();
    }
    c->collider = nullptr;
    c->owner = nullptr;
    c->ownerTransform = nullptr;
    c->ref.reset();
    c->id = 0;
    m.freeColliders.push_back(c);
    collider.proxy_ = nullptr;
    collider.world_ = nullptr;
}

void PhysicsWorld::Changed(Collider& collider) {
    if (collider.proxy_) impl_->MarkDirty(collider.proxy_);
}

void PhysicsWorld::Join(Rigidbody& rb) {
    if (rb.proxy_) return;
    Impl& m = *impl_;
    BodyProxy* b = m.NewBodyProxy();
    b->rb = &rb;
    b->owner = &rb.gameObject();
    b->ref = Ref<Rigidbody>(&rb);
    b->solids.clear();
    b->followers.clear();
    b->inWorld = false;
    b->dirty = false;
    b->wasKinematic = false;
    // A reused proxy may still own a Bullet body with its former user's motion; false makes
    // Rebuild start from this component's velocity.
    b->everBuilt = false;
    b->member = -1;
    rb.crowdMember_ = -1;
    b->forced = false;
    rb.proxy_ = b;
    rb.world_ = this;
    m.liveBodies.push_back(b);
    // Colliders on this object and below it may belong to the new body now.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->proxy_) m.MarkDirty(c->proxy_);
    m.MarkDirty(b);
}

void PhysicsWorld::Leave(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    Impl& m = *impl_;
    m.contacts.Departed(rb);
    // The motion is copied back while the proxy still has it; a later join starts from these
    // values.
    if (b->body && b->everBuilt && !rb.isKinematic_) {
        rb.velocity_ = m.LinearVelocity(b);
        rb.angularVelocity_ = ToGlm(b->body->getAngularVelocity());
    }
    m.RemoveBodyFromWorld(b);
    // The next sync looks for a body again. By then rb.proxy_ is null, so the search passes this
    // one and may find a body further up, or none.
    for (ColliderProxy* c : b->solids) c->body = nullptr, m.MarkDirty(c);
    for (ColliderProxy* c : b->followers) {
        if (c->objectInWorld) m.world->removeCollisionObject(c->object.get());
        c->objectInWorld = false;
        c->body = nullptr;
        m.MarkDirty(c);
    }
    b->solids.clear();
    b->followers.clear();
    b->compound.reset();
    // The Bullet body stays with the pooled proxy, so it must not keep a pointer to the compound
    // just freed.
    if (b->body) b->body->setCollisionShape(nullptr);
    b->dirty = false;
    m.dirtyBodies.erase(std::remove(m.dirtyBodies.begin(), m.dirtyBodies.end(), b), m.dirtyBodies.end());
    if (b->forced)
        m.forcedBodies.erase(std::remove(m.forcedBodies.begin(), m.forcedBodies.end(), b),
                             m.forcedBodies.end());
    b->forced = false;
    auto it = std::find(m.liveBodies.begin(), m.liveBodies.end(), b);
    if (it != m.liveBodies.end()) {
        *it = m.liveBodies.back();
        m.liveBodies.pop_back();
    }
    b->rb = nullptr;
    b->owner = nullptr;
    b->ref.reset();
    m.freeBodies.push_back(b);
    rb.proxy_ = nullptr;
    rb.world_ = nullptr;
}

void PhysicsWorld::Changed(Rigidbody& rb) {
    if (rb.proxy_) impl_->MarkDirty(rb.proxy_);
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
    if (rb.proxy_ && rb.proxy_->inWorld) rb.proxy_->body->activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
    return rb.proxy_ && rb.proxy_->inWorld && rb.proxy_->body->getActivationState() == ISLAND_SLEEPING;
}

bool PhysicsWorld::InWorld(const Rigidbody& rb) const {
    return rb.proxy_ && rb.proxy_->inWorld;
}

// A body that has been built keeps its motion in Bullet, also while it is out of the world for a rebuild.
glm::vec3 PhysicsWorld::Velocity(const Rigidbody& rb) const {
    const BodyProxy* b = rb.proxy_;
    if (b && b->everBuilt && !rb.isKinematic_) return impl_->LinearVelocity(b);
    return rb.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, const glm::vec3& v) {
    if (rb.isKinematic_) return;
    if (rb.crowdMember_ >= 0) {  // a crowd member (built, in the world) is free along every axis
        impl_->store.velocities[rb.crowdMember_] = v;
        return;
    }
    BodyProxy* b = rb.proxy_;
    // Before the first build there is no Bullet motion to write; Rebuild takes the component's
    // velocity.
    if (!b || !b->everBuilt) return;
    // With Y frozen the factor is (1, 0, 1), so (3, 2, 1) becomes (3, 0, 1).
    const btVector3 free = ToBt(v) * b->body->getLinearFactor();  // nothing along a frozen axis
    b->body->setLinearVelocity(free);
    // A zero velocity does not wake a sleeping body.
    if (b->inWorld && !free.isZero()) b->body->activate(true);
}

void PhysicsWorld::ForceAdded(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    // The flag keeps a body in the list once, however many forces it gets before the step.
    if (!b || b->forced) return;
    b->forced = true;
    impl_->forcedBodies.push_back(b);
}

glm::vec3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const {
    const BodyProxy* b = rb.proxy_;
    if (b && b->everBuilt && !rb.isKinematic_) return ToGlm(b->body->getAngularVelocity());
    return rb.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, const glm::vec3& w) {
    BodyProxy* b = rb.proxy_;
    if (!b || !b->everBuilt || rb.isKinematic_) return;
    const btVector3 free = ToBt(w) * b->body->getAngularFactor();  // no turn about a frozen axis
    b->body->setAngularVelocity(free);
    if (b->inWorld && !free.isZero()) b->body->activate(true);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    // A dirty collider's stored link may be out of date, for instance just after joining, so the
    // parents are searched instead.
    if (collider.proxy_ && !collider.proxy_->dirty)
        return collider.proxy_->body ? collider.proxy_->body->rb : nullptr;
    BodyProxy* b = impl_->ResolveBody(collider);
    return b ? b->rb : nullptr;
}

}  // namespace engine
