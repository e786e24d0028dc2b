// The crowd bridge: people (upright capsules, rotation frozen) move in the crowd store beside Bullet's
// world. They join it when built and leave it when changed, step after Bullet (moved, pushed out of the
// course, moved apart), and write their poses back with the world's other bodies (step 3).
#include <algorithm>
#include <cmath>

#include "engine/physics/CrowdShapes.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Collects what a box query of the broadphase meets.
struct NearbyObjects : btBroadphaseAabbCallback {
    explicit NearbyObjects(std::vector<const btCollisionObject*>& out) : found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& found;
};

}  // namespace

// A built crowd member's state moves into the store; Bullet's body holds it again when it leaves.
void PhysicsWorld::Impl::JoinCrowd(BodyProxy* b, const WorldPose& pose) {
    const btRigidBody& body = *b->body;
    ColliderProxy* c = b->solids.front();
    CrowdState s;
    s.body = b;
    s.collider = c;
    s.transform = &b->rb->transform();
    s.colliderId = c->id;
    s.builtScale = s.transform->lossyScale();  // what the step compares with
    s.rotation = pose.rotation;
    s.parentRotation = ParentPose(*s.transform).rotation;
    s.offset = ToGlm(b->offset.getOrigin());
    s.gravity = ToGlm(body.getGravity());
    s.inverseMass = body.getInvMass();
    s.damping = body.getLinearDamping();
    s.pulledPos = b->pulledPos;
    s.pulledRot = b->pulledRot;
    s.pulledParent = b->pulledParent;
    const bool kinematic = b->rb->isKinematic_;
    s.force = kinematic ? glm::vec3(0.0f) : b->rb->pendingForce_;
    b->rb->pendingForce_ = glm::vec3(0.0f);
    const CrowdMember shape{ToGlm(body.getWorldTransform().getOrigin()), c->scaled.radius,
                            c->scaled.halfHeight, !kinematic, kinematic};
    b->member = static_cast<int32_t>(store.Add(shape, ToGlm(body.getLinearVelocity()), s));
    b->rb->crowdMember_ = b->member;
}

void PhysicsWorld::Impl::LeaveCrowd(BodyProxy* b) {
    const auto index = static_cast<uint32_t>(b->member);
    btRigidBody& body = *b->body;
    const btTransform t(ToBt(store.states[index].rotation), ToBt(store.shapes[index].centre));
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    if (!store.shapes[index].kinematic) body.setLinearVelocity(ToBt(store.velocities[index]));
    b->pulledPos = store.states[index].pulledPos;
    b->pulledRot = store.states[index].pulledRot;
    b->pulledParent = store.states[index].pulledParent;
    if (BodyProxy* moved = store.Remove(index)) {
        moved->member = static_cast<int32_t>(index);
        if (moved->rb) moved->rb->crowdMember_ = moved->member;
    }
    b->member = -1;
    if (b->rb) b->rb->crowdMember_ = -1;
}

// After Bullet's step, with the course where it is now: the crowd moves by its velocity, is pushed out
// of the course's solids, then its members are moved apart from each other.
//
// A big crowd's passes that touch one member at a time (moving, meeting the course) run on the
// workers, a range of members each; each range lists its touches of the course apart, and the lists
// are joined in member order, so the step is the same bit for bit on any number of threads.
void PhysicsWorld::Impl::StepCrowd(float dt) {
    crowdContacts.clear();
    // Room for every member's touches is made when the crowd grows, not in a later frame.
    if (crowdContacts.capacity() < store.size() * 12) crowdContacts.reserve(store.size() * 12);
    WorkerPool* pool = CrowdWorkers();
    const int parts = CrowdParts(store.size(), pool);
    ForCrowd(parts, [&](size_t begin, size_t end, auto& scratch, auto& touches) {
        Move(begin, end, dt);
        for (size_t i = begin; i < end; ++i) MeetCourse(i, true, scratch, touches);
        // Where each member stands clear of the course: after separation it meets the course from there.
        for (size_t i = begin; i < end; ++i) store.states[i].from = store.shapes[i].centre;
    });
    crowd.Solve(store.shapes, crowdSettings, pool);
    // Moving apart may have pushed some into the course again: the course has the last word.
    ForCrowd(parts, [&](size_t begin, size_t end, auto& scratch, auto& touches) {
        for (size_t i = begin; i < end; ++i) MeetCourse(i, false, scratch, touches);
    });
    const std::vector<CrowdTouch>& pairs = crowd.touches();
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (k + kAhead < pairs.size()) {
            // The two members' records, a few touches ahead: the touches go all over the store.
            __builtin_prefetch(&store.states[pairs[k + kAhead].a]);
            __builtin_prefetch(&store.states[pairs[k + kAhead].b]);
        }
        const CrowdTouch& t = pairs[k];
        if (store.shapes[t.a].kinematic && store.shapes[t.b].kinematic) continue;  // as Bullet: never meet
        const CrowdState& a = store.states[t.a];
        const CrowdState& b = store.states[t.b];
        crowdContacts.push_back({a.collider, b.collider, PairKey(a.colliderId, b.colliderId),
                                 static_cast<int32_t>(t.a), static_cast<int32_t>(t.b), t.point, t.normal,
                                 t.separation});
    }
}

// Members [begin, end) move by their velocity, after gravity, forces and damping.
void PhysicsWorld::Impl::Move(size_t begin, size_t end, float dt) {
    // Bullet's damping keeps (1 - d)^dt of the velocity; a crowd shares one or two values of d.
    float dampedBy = 0.0f, kept = 1.0f;
    for (size_t i = begin; i < end; ++i) {
        CrowdMember& m = store.shapes[i];
        CrowdState& s = store.states[i];
        s.from = m.centre;
        if (m.kinematic) {
            m.movable = false;
            continue;
        }
        m.movable = true;
        glm::vec3 v = store.velocities[i] + (s.gravity + s.force * s.inverseMass) * dt;
        if (s.damping != dampedBy) dampedBy = s.damping, kept = std::pow(1.0f - s.damping, dt);
        v *= kept;
        s.force = glm::vec3(0.0f);
        store.velocities[i] = v;
        m.centre += v * dt;
    }
}

// The workers for a crowd big enough to share out, started the first time one is.
WorkerPool* PhysicsWorld::Impl::CrowdWorkers() {
    if (store.size() < kCrowdThreadsFrom) return workers.get();
    if (!workers) {
        const int threads =
            settings.crowdThreads > 0 ? settings.crowdThreads : WorkerPool::Available(kCrowdThreadsAtMost);
        if (threads < 2 || !boxTree) return nullptr;  // without the tree, course queries are not shared
        workers = std::make_unique<WorkerPool>(threads);
        courseScratch.resize(static_cast<size_t>(workers->threads()) * 4);
    }
    return workers.get();
}

// One member against the course colliders near it: solids push the member out (the course stands
// firm) and stop its motion into them. With `report`, touches are listed in `out` for the contact
// report and a member pushed sideways stands firm against the rest of the crowd in this step, so the
// crowd piles up against the wall. Touches only this member's state: members can meet the course at
// the same time, each thread with scratch of its own.
void PhysicsWorld::Impl::MeetCourse(size_t index, bool report, CourseScratch& scratch,
                                    std::vector<CrowdContact>& out) {
    CrowdMember& m = store.shapes[index];
    if (m.kinematic && !report) return;  // the course does not move it; its touches are listed once
    const CrowdState& state = store.states[index];
    const BodyProxy* self = state.body;
    const float margin = crowdSettings.touchMargin;
    const glm::vec3 reach(m.radius + margin, m.radius + m.halfHeight + margin, m.radius + margin);
    std::vector<const btCollisionObject*>& near = scratch.near;
    near.clear();
    NearbyObjects query(near);
    AskBroadphase(m.centre - reach, m.centre + reach, query, scratch.stack);
    auto meet = [&](ColliderProxy* c, const glm::vec3& centre, const glm::quat& rotation) {
        if (!c || !c->collider || c->body == self) return;
        // A kinematic person meets only triggers and dynamic bodies, as a kinematic body in Bullet does.
        if (m.kinematic && !c->trigger && !(c->body && !c->body->rb->isKinematic_)) return;
        const CrowdHit hit = Nearest(m, state.from, c->scaled, centre, rotation);
        if (hit.separation > margin) return;
        if (report)
            out.push_back({state.collider, c, PairKey(state.colliderId, c->id), static_cast<int32_t>(index),
                           -1, hit.point, hit.normal, hit.separation});
        if (c->trigger || hit.separation >= 0.0f || m.kinematic) return;
        m.centre += hit.normal * -hit.separation;
        glm::vec3& velocity = store.velocities[index];
        const float into = glm::dot(velocity, hit.normal);
        if (into < 0.0f) velocity -= hit.normal * into;
        if (report && hit.normal.x * hit.normal.x + hit.normal.z * hit.normal.z > 0.25f) m.movable = false;
    };
    for (const btCollisionObject* o : near) {
        if (o->getUserIndex() == kColliderObject) {
            // A collider of its own keeps its rotation as posed (no conversion back from Bullet's
            // matrix).
            auto* c = static_cast<ColliderProxy*>(o->getUserPointer());
            meet(c, ToGlm(o->getWorldTransform().getOrigin()), c->posedRot);
        } else if (o->getUserIndex() == kBodyObject) {
            const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
            for (ColliderProxy* c : b->solids) {
                const btTransform pose =
                    b->solids.size() == 1 ? o->getWorldTransform() : o->getWorldTransform() * c->local;
                meet(c, ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
            }
        }
    }
}

// What a box overlaps in the broadphase, with no heap allocation once the stack has grown. With the
// tree, only reads the broadphase: threads may ask at the same time, each with a stack of its own.
void PhysicsWorld::Impl::AskBroadphase(const glm::vec3& low, const glm::vec3& high,
                                       btBroadphaseAabbCallback& query, btNodeStack& treeStack) {
    if (!boxTree) {
        broadphase->aabbTest(ToBt(low), ToBt(high), query);
        return;
    }
    struct Leaves : btDbvt::ICollide {
        explicit Leaves(btBroadphaseAabbCallback& q) : query(q) {}
        void Process(const btDbvtNode* leaf) override {
            query.process(static_cast<const btBroadphaseProxy*>(leaf->data));
        }
        btBroadphaseAabbCallback& query;
    } leaves(query);
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(low), ToBt(high));
    for (btDbvt& set : boxTree->m_sets) set.collideTVNoStackAlloc(set.m_root, box, treeStack, leaves);
}

// The crowd's part of step 1, over the store: a member game code moved is put there, a kinematic one
// follows its Transform, forces added since the last step are taken in. A member whose world scale
// changed is built again (after this walk, which that would reorder).
void PhysicsWorld::Impl::PushCrowd() {
    for (BodyProxy* b : forcedBodies) {
        b->forced = false;
        if (b->member < 0 || !b->rb) continue;  // a body outside the crowd takes its force below
        store.states[b->member].force += b->rb->pendingForce_;
        b->rb->pendingForce_ = glm::vec3(0.0f);
    }
    forcedBodies.clear();
    rescaled.clear();
    for (size_t i = 0; i < store.size(); ++i) {
        AskForTransform(i + kAhead, store.size());
        CrowdState& s = store.states[i];
        CrowdMember& m = store.shapes[i];
        const Transform& t = *s.transform;
        // The world scale as the Transform computes it, from its parent's (kept for all its children)
        // without reading or refreshing its own.
        const Transform* parentTransform = t.parent();
        const glm::vec3 scale =
            parentTransform ? parentTransform->lossyScale() * t.localScale() : t.localScale();
        if (scale != s.builtScale) {
            rescaled.push_back(s.body);
            continue;
        }
        if (!m.kinematic && t.localPosition() == s.pulledPos && t.localRotation() == s.pulledRot &&
            t.parent() == s.pulledParent)
            continue;
        const WorldPose parent = ParentPose(t);
        const WorldPose pose = ChildPose(parent, t);
        if (!Usable(pose, t)) continue;
        m.centre = pose.position + pose.rotation * s.offset;
        s.rotation = pose.rotation;
        s.parentRotation = parent.rotation;
        if (!m.kinematic) RememberPulled(s);
    }
    for (BodyProxy* b : rescaled) Rebuild(b);
}

// Step 3: dynamic bodies write their poses back. A big crowd's members are written on the workers
// when no member stands under another (see PulledApart).
void PhysicsWorld::Impl::Pull() {
    int parts = CrowdParts(store.size(), workers.get());
    if (parts > 1 && !PulledApart()) parts = 1;
    if (parts <= 1) {
        for (size_t i = 0; i < store.size(); ++i) {
            AskForTransform(i + kAhead, store.size());
            PullMember(i);
        }
    } else {
        ForRanges(workers.get(), parts, store.size(), [&](int part, size_t begin, size_t end) {
            std::vector<uint32_t>& later = courseScratch[static_cast<size_t>(part)].later;
            later.clear();
            for (size_t i = begin; i < end; ++i) {
                AskForTransform(i + kAhead, end);
                // Under another parent than the push left (a pose it could not use): its parent's
                // pose was not computed beforehand, so it is pulled after the others, on this thread.
                if (store.states[i].transform->parent() != store.states[i].pulledParent)
                    later.push_back(static_cast<uint32_t>(i));
                else
                    PullMember(i);
            }
        });
        for (int part = 0; part < parts; ++part)
            for (uint32_t i : courseScratch[static_cast<size_t>(part)].later) PullMember(i);
    }
    for (BodyProxy* b : liveBodies) {
        if (!b->inWorld || b->rb->isKinematic_ || b->member >= 0) continue;
        const btRigidBody& body = *b->body;
        if (!body.isActive()) continue;
        const btTransform t = body.getWorldTransform() * b->offset.inverse();
        Transform& tr = b->rb->transform();
        PlaceAt(tr, ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
        RememberPulled(b);
    }
}

void PhysicsWorld::Impl::PullMember(size_t i) {
    if (store.shapes[i].kinematic) return;
    CrowdState& s = store.states[i];
    Transform& t = *s.transform;
    const WorldPose parent = ParentPose(t);
    const glm::quat inverse = glm::conjugate(parent.rotation);
    const glm::vec3 local = inverse * (store.shapes[i].centre - s.rotation * s.offset - parent.position);
    const glm::vec3& scale = parent.scale;
    t.SetLocalPosition({scale.x != 0 ? local.x / scale.x : local.x,
                        scale.y != 0 ? local.y / scale.y : local.y,
                        scale.z != 0 ? local.z / scale.z : local.z});
    // The crowd never turns a member: its local rotation changes only if its parent turned.
    if (parent.rotation != s.parentRotation) {
        t.SetLocalRotation(inverse * s.rotation);
        s.parentRotation = parent.rotation;
    }
    RememberPulled(s);
}

// Whether the members' Transforms can be written at the same time. A write marks the member's own
// subtree stale, and a pull reads the kept world pose of the member's parent (computed on first
// read): so no member may stand under another, and each parent's world pose is computed here first,
// after which the pulls only read it. The parents are those the push left (pulledParent), read from
// the store so that this walk does not visit every member's Transform; a crowd usually shares one.
bool PhysicsWorld::Impl::PulledApart() {
    const Transform* checked = nullptr;
    bool any = false;
    for (size_t i = 0; i < store.size(); ++i) {
        if (store.shapes[i].kinematic) continue;
        const Transform* parent = store.states[i].pulledParent;
        if (any && parent == checked) continue;
        any = true;
        checked = parent;
        for (const Transform* a = parent; a; a = a->parent())
            if (IsMember(*a)) return false;
        if (parent) (void)parent->position(), (void)parent->rotation(), (void)parent->lossyScale();
    }
    return true;
}

bool PhysicsWorld::Impl::IsMember(const Transform& t) {
    for (const auto& comp : t.gameObject().components())
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->proxy_ && rb->proxy_->member >= 0)
            return true;
    return false;
}

}  // namespace engine
