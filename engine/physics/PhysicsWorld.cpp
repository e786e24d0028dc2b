#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorkerPool.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/ContactReport.h"
#include "engine/physics/CrowdShapes.h"
#include "engine/physics/CrowdSolver.h"
#include "engine/physics/CrowdStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/WorldPose.h"

namespace engine {

using namespace physics_detail;

namespace {

BodyProxy* BodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kBodyObject) return static_cast<BodyProxy*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderProxy*>(object->getUserPointer())->body;
    return nullptr;
}

// Group masks plus: nothing meets its own body (a trigger riding on a body does not see that body).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        BodyProxy* ba = BodyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
        return !ba || ba != BodyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    }
};

btTransform PoseTransform(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Collects what a box query of the broadphase meets.
struct NearbyObjects : btBroadphaseAabbCallback {
    explicit NearbyObjects(std::vector<const btCollisionObject*>& out) : found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& found;
};

// The sweep-and-prune broadphase keeps a tree of the same boxes for ray and box queries; the crowd asks
// it directly, with a stack of its own (Bullet's box query takes a new one from the heap on every call).
struct SweepWithTree : bt32BitAxisSweep3 {
    using bt32BitAxisSweep3::bt32BitAxisSweep3;
    btDbvtBroadphase* tree() const { return m_raycastAccelerator; }
};

// Bullet's damping keeps (1 - d)^dt of the velocity per step; drag keeps exp(-drag × dt).
float DampingOf(float drag) {
    return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f);
}

// What one thread meeting members with the course needs of its own.
struct CourseScratch {
    std::vector<const btCollisionObject*> near;  // what one member's box overlaps
    btNodeStack stack;                           // the broadphase tree's query stack
    std::vector<CrowdContact> touches;           // a range's touches, when ranges run at the same time
    std::vector<uint32_t> later;                 // members a range left to be pulled on one thread
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& s) : settings(s) {
        btDefaultCollisionConstructionInfo info;
        // A piled crowd keeps many thousands of pairs; pooled manifolds avoid a heap allocation for each.
        info.m_defaultMaxPersistentManifoldPoolSize = 1 << 16;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1 << 16;
        config = std::make_unique<btDefaultCollisionConfiguration>(info);
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        if (s.broadphase == Broadphase::Dbvt) {
            auto dbvt = std::make_unique<btDbvtBroadphase>();
            boxTree = dbvt.get();
            broadphase = std::move(dbvt);
        } else {
            const btVector3 half(s.worldHalfSize, s.worldHalfSize, s.worldHalfSize);
            auto sweep = std::make_unique<SweepWithTree>(-half, half,
                                                         static_cast<unsigned>(std::max(16, s.maxObjects)));
            boxTree = sweep->tree();
            broadphase = std::move(sweep);
        }
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                          config.get());
        world->setGravity(ToBt(s.gravity));
        world->getSolverInfo().m_numIterations = std::max(1, s.solverIterations);
        world->getSolverInfo().m_splitImpulse = true;
        world->getSolverInfo().m_erp2 = std::clamp(s.penetrationRecovery, 0.0f, 1.0f);
        // Every overlap is removed by moving the bodies apart, never by giving them speed: a person
        // pushed out of a wall or a ball landing hard does not bounce back.
        world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
        world->setForceUpdateAllAabbs(false);  // static objects are updated when they move
        world->getPairCache()->setOverlapFilterCallback(&filter);
        contacts.Reserve(1024);
    }

    ~Impl() {
        // Components outlive nothing here: the engine removes the scene before its services. Anything
        // left (a world used without a scene) is taken out of Bullet before Bullet goes.
        for (auto& p : colliderPool)
            if (p->objectInWorld) world->removeCollisionObject(p->object.get());
        for (auto& b : bodyPool)
            if (b->inWorld && !b->crowd) world->removeRigidBody(b->body.get());
        for (ColliderProxy* c : liveColliders) c->collider->world_ = nullptr, c->collider->proxy_ = nullptr;
        for (BodyProxy* b : liveBodies) b->rb->world_ = nullptr, b->rb->proxy_ = nullptr;
    }

    // A pose game code broke (NaN, infinity) is not given to Bullet: the object keeps its last pose there.
    bool Usable(const WorldPose& pose, const Transform& t) {
        if (IsFinite(pose)) return true;
        if (!warnedNonFinite) {
            warnedNonFinite = true;
            Log::Warning(
                "physics",
                "physics: '" + t.gameObject().name() +
                    "' has a non-finite position, rotation or scale; its collider keeps its last pose");
        }
        return false;
    }

    // ---- proxies ----
    ColliderProxy* NewColliderProxy() {
        if (!freeColliders.empty()) {
            ColliderProxy* p = freeColliders.back();
            freeColliders.pop_back();
            return p;
        }
        colliderPool.push_back(std::make_unique<ColliderProxy>());
        return colliderPool.back().get();
    }
    BodyProxy* NewBodyProxy() {
        if (!freeBodies.empty()) {
            BodyProxy* p = freeBodies.back();
            freeBodies.pop_back();
            return p;
        }
        bodyPool.push_back(std::make_unique<BodyProxy>());
        return bodyPool.back().get();
    }

    void MarkDirty(ColliderProxy* c) {
        if (c->dirty) return;
        c->dirty = true;
        dirtyColliders.push_back(c);
    }
    void MarkDirty(BodyProxy* b) {
        if (b->dirty) return;
        b->dirty = true;
        dirtyBodies.push_back(b);
    }

    void RemoveBodyFromWorld(BodyProxy* b) {
        if (!b->inWorld) return;
        if (b->member >= 0)
            LeaveCrowd(b);
        else if (!b->crowd)
            world->removeRigidBody(b->body.get());
        b->inWorld = false;
    }

    // A built crowd member's state moves into the store; Bullet's body holds it again when it leaves.
    void JoinCrowd(BodyProxy* b, const WorldPose& pose) {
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

    void LeaveCrowd(BodyProxy* b) {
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

    glm::vec3 LinearVelocity(const BodyProxy* b) const {
        return b->member >= 0 ? store.velocities[b->member] : ToGlm(b->body->getLinearVelocity());
    }

    // Takes a collider out of wherever it is now (own object or a body).
    void Detach(ColliderProxy* c) {
        if (c->objectInWorld) {
            world->removeCollisionObject(c->object.get());
            c->objectInWorld = false;
        }
        if (BodyProxy* b = c->body) {
            auto drop = [c](std::vector<ColliderProxy*>& v) {
                v.erase(std::remove(v.begin(), v.end(), c), v.end());
            };
            if (c->trigger) {
                drop(b->followers);
            } else {
                drop(b->solids);
                RemoveBodyFromWorld(b);  // leaves with the collider at once; rebuilt at the next sync
                MarkDirty(b);
            }
            c->body = nullptr;
        }
    }

    void ReleaseShape(ColliderProxy* c) {
        if (c->hasKey) shapes.Release(c->key);
        c->hasKey = false;
        c->shape = nullptr;
    }

    void AcquireShape(ColliderProxy* c, const glm::vec3& scale) {
        const ScaledShape s = c->collider->Scaled(scale);
        const ShapeKey key = KeyOf(s);
        c->scaled = s;
        c->builtScale = scale;
        if (c->hasKey && key == c->key) return;
        btCollisionShape* shape = shapes.Acquire(key);
        ReleaseShape(c);
        c->key = key;
        c->hasKey = true;
        c->shape = shape;
    }

    // The nearest enabled body on the collider's object or an ancestor.
    BodyProxy* ResolveBody(const Collider& collider) const {
        for (const Transform* t = &collider.transform(); t; t = t->parent())
            for (const auto& comp : t->gameObject().components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->proxy_) return rb->proxy_;
        return nullptr;
    }

    // Puts a collider (back) into the world according to what it is now: a static or trigger object of
    // its own, or a solid member of a body.
    void Place(ColliderProxy* c) {
        Detach(c);
        Collider& col = *c->collider;
        c->trigger = col.isTrigger();
        BodyProxy* b = ResolveBody(col);
        WorldPose pose = PoseOf(col.transform());
        if (!Usable(pose, col.transform())) pose = WorldPose{};
        AcquireShape(c, pose.scale);
        if (b && !c->trigger) {
            c->body = b;
            b->solids.push_back(c);
            std::sort(b->solids.begin(), b->solids.end(),
                      [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
            MarkDirty(b);
            return;
        }
        if (!c->object) {
            c->object = std::make_unique<btCollisionObject>();
            c->object->setUserIndex(kColliderObject);
            c->object->setUserPointer(c);
        }
        btCollisionObject& o = *c->object;
        o.setUserIndex2(static_cast<int>(c->id));
        o.setCollisionShape(c->shape);
        o.setFriction(settings.friction);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        // Triggers stay awake so they see bodies entering them; static solids sleep (they only matter to
        // awake bodies).
        o.forceActivationState(c->trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        c->posedAt = pose.position;
        c->posedRot = pose.rotation;
        o.setWorldTransform(PoseTransform(pose.position + pose.rotation * c->scaled.offset, pose.rotation));
        c->body = c->trigger ? b : nullptr;
        if (c->body) c->body->followers.push_back(c);
        const int group = c->trigger ? (b ? kTriggerOnBody : kTriggerStatic) : kStatic;
        world->addCollisionObject(&o, group, MaskOf(group));
        world->updateSingleAabb(&o);  // with the contact margin, which the first box lacks
        c->objectInWorld = true;
    }

    // The frame of a member collider relative to its body's object (scale baked into the shape).
    btTransform MemberLocal(const ColliderProxy* c, const WorldPose& bodyPose) const {
        const WorldPose cp = PoseOf(c->collider->transform());
        const glm::quat inv = glm::conjugate(bodyPose.rotation);
        const glm::vec3 centre = cp.position + cp.rotation * c->scaled.offset;
        return PoseTransform(inv * (centre - bodyPose.position), inv * cp.rotation);
    }

    void Rebuild(BodyProxy* b) {
        b->dirty = false;
        Rigidbody& rb = *b->rb;
        RemoveBodyFromWorld(b);
        if (b->solids.empty()) return;  // nothing to collide with: not simulated

        WorldPose pose = PoseOf(rb.transform());
        if (!Usable(pose, rb.transform())) pose = WorldPose{};
        for (ColliderProxy* c : b->solids) AcquireShape(c, PoseOf(c->collider->transform()).scale);
        btCollisionShape* shape = nullptr;
        if (b->solids.size() == 1) {
            ColliderProxy* c = b->solids.front();
            c->local = MemberLocal(c, pose);
            c->childIndex = -1;
            b->offset = c->local;
            shape = c->shape;
            b->compound.reset();
        } else {
            b->compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b->solids.size()));
            for (size_t i = 0; i < b->solids.size(); ++i) {
                ColliderProxy* c = b->solids[i];
                c->local = MemberLocal(c, pose);
                c->childIndex = static_cast<int>(i);
                b->compound->addChildShape(c->local, c->shape);
            }
            b->offset.setIdentity();
            shape = b->compound.get();
        }

        const bool kinematic = rb.isKinematic_;
        const float mass = kinematic ? 0.0f : std::max(1e-4f, rb.mass_);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) shape->calculateLocalInertia(mass, inertia);
        if (!b->body) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            b->body = std::make_unique<btRigidBody>(info);
            b->body->setUserIndex(kBodyObject);
            b->body->setUserPointer(b);
        } else {
            b->body->setCollisionShape(shape);
            b->body->setMassProps(mass, inertia);
        }
        btRigidBody& body = *b->body;
        // The contact scan reads the collider's id here; a compound body has one per child instead.
        body.setUserIndex2(b->solids.size() == 1 ? static_cast<int>(b->solids.front()->id) : -1);
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        body.setFriction(settings.friction);
        body.setDamping(DampingOf(rb.drag_), DampingOf(rb.angularDrag_));
        int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        if (!rb.useGravity_) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
        body.setFlags(bodyFlags);
        body.setGravity(rb.useGravity_ ? world->getGravity() : btVector3(0, 0, 0));
        const RigidbodyConstraints k = rb.constraints_;
        using RC = RigidbodyConstraints;
        body.setLinearFactor(btVector3(HasAny(k, RC::FreezePositionX) ? 0 : 1,
                                       HasAny(k, RC::FreezePositionY) ? 0 : 1,
                                       HasAny(k, RC::FreezePositionZ) ? 0 : 1));
        body.setAngularFactor(btVector3(HasAny(k, RC::FreezeRotationX) ? 0 : 1,
                                        HasAny(k, RC::FreezeRotationY) ? 0 : 1,
                                        HasAny(k, RC::FreezeRotationZ) ? 0 : 1));
        body.updateInertiaTensor();

        const btTransform t = PoseTransform(pose.position, pose.rotation) * b->offset;
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        // A first build starts from the velocity the component holds; turning dynamic starts at rest; a
        // rebuild (a collider added or removed, a setting changed) keeps the motion.
        if (kinematic || (b->everBuilt && b->wasKinematic)) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else if (!b->everBuilt) {
            body.setLinearVelocity(ToBt(rb.velocity_));
            body.setAngularVelocity(ToBt(rb.angularVelocity_));
        }
        // Bullet moves a body by whatever velocity it holds; its factors only scale forces and contact
        // impulses. A frozen axis therefore also drops its part of the velocity, here and in SetVelocity.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        body.setInterpolationLinearVelocity(body.getLinearVelocity());
        body.setInterpolationAngularVelocity(body.getAngularVelocity());
        body.forceActivationState(kinematic || !settings.sleeping ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDeactivationTime(0);
        b->crowd = IsCrowdMember(*b);
        if (!b->crowd) {
            const int group = kinematic ? kKinematic : kDynamic;
            world->addRigidBody(&body, group, MaskOf(group));
            world->updateSingleAabb(&body);
        }
        b->inWorld = true;
        b->wasKinematic = kinematic;
        b->everBuilt = true;
        RememberPulled(b);
        if (b->crowd) JoinCrowd(b, pose);
    }

    // A person: one upright capsule on the body's own object, rotation frozen, free to move on every axis.
    // A kinematic person (one breaking) stays in the crowd, standing firm where game code puts it.
    static bool IsCrowdMember(const BodyProxy& b) {
        if (b.solids.size() != 1) return false;
        const ColliderProxy& c = *b.solids.front();
        using RC = RigidbodyConstraints;
        const RC k = b.rb->constraints_;
        return c.scaled.kind == ShapeKind::Capsule && c.scaled.axis == 1 &&
               &c.collider->gameObject() == &b.rb->gameObject() &&
               (k & RC::FreezeRotation) == RC::FreezeRotation && !HasAny(k, RC::FreezePosition);
    }

    // After Bullet's step, with the course where it is now: the crowd moves by its velocity, is pushed out
    // of the course's solids, then its members are moved apart from each other.
    //
    // A big crowd's passes that touch one member at a time (moving, meeting the course) run on the
    // workers, a range of members each; each range lists its touches of the course apart, and the lists
    // are joined in member order, so the step is the same bit for bit on any number of threads.
    void StepCrowd(float dt) {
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
            if (store.shapes[t.a].kinematic && store.shapes[t.b].kinematic)
                continue;  // as Bullet: never meet
            const CrowdState& a = store.states[t.a];
            const CrowdState& b = store.states[t.b];
            crowdContacts.push_back({a.collider, b.collider, PairKey(a.colliderId, b.colliderId),
                                     static_cast<int32_t>(t.a), static_cast<int32_t>(t.b), t.point, t.normal,
                                     t.separation});
        }
    }

    // Members [begin, end) move by their velocity, after gravity, forces and damping.
    void Move(size_t begin, size_t end, float dt) {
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
    WorkerPool* CrowdWorkers() {
        if (store.size() < kCrowdThreadsFrom) return workers.get();
        if (!workers) {
            const int threads = settings.crowdThreads > 0 ? settings.crowdThreads
                                                          : WorkerPool::Available(kCrowdThreadsAtMost);
            if (threads < 2 || !boxTree) return nullptr;  // without the tree, course queries are not shared
            workers = std::make_unique<WorkerPool>(threads);
            courseScratch.resize(static_cast<size_t>(workers->threads()) * 4);
        }
        return workers.get();
    }

    // Calls f(begin, end, scratch, touches) over the members in `parts` ranges (CrowdParts): on the
    // workers, each range with scratch and a list of touches of its own, the lists then joined in range
    // order into crowdContacts; one range runs here and lists straight into crowdContacts.
    template <class F>
    void ForCrowd(int parts, F&& f) {
        if (parts <= 1) {
            f(size_t{0}, store.size(), courseScratch.front(), crowdContacts);
            return;
        }
        ForRanges(workers.get(), parts, store.size(), [&](int part, size_t begin, size_t end) {
            CourseScratch& scratch = courseScratch[static_cast<size_t>(part)];
            scratch.touches.clear();
            if (scratch.touches.capacity() < (end - begin) * 12) scratch.touches.reserve((end - begin) * 12);
            f(begin, end, scratch, scratch.touches);
        });
        for (int part = 0; part < parts; ++part) {
            const std::vector<CrowdContact>& found = courseScratch[static_cast<size_t>(part)].touches;
            crowdContacts.insert(crowdContacts.end(), found.begin(), found.end());
        }
    }

    // One member against the course colliders near it: solids push the member out (the course stands
    // firm) and stop its motion into them. With `report`, touches are listed in `out` for the contact
    // report and a member pushed sideways stands firm against the rest of the crowd in this step, so the
    // crowd piles up against the wall. Touches only this member's state: members can meet the course at
    // the same time, each thread with scratch of its own.
    void MeetCourse(size_t index, bool report, CourseScratch& scratch, std::vector<CrowdContact>& out) {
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
                out.push_back({state.collider, c, PairKey(state.colliderId, c->id),
                               static_cast<int32_t>(index), -1, hit.point, hit.normal, hit.separation});
            if (c->trigger || hit.separation >= 0.0f || m.kinematic) return;
            m.centre += hit.normal * -hit.separation;
            glm::vec3& velocity = store.velocities[index];
            const float into = glm::dot(velocity, hit.normal);
            if (into < 0.0f) velocity -= hit.normal * into;
            if (report && hit.normal.x * hit.normal.x + hit.normal.z * hit.normal.z > 0.25f)
                m.movable = false;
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
    void AskBroadphase(const glm::vec3& low, const glm::vec3& high, btBroadphaseAabbCallback& query,
                       btNodeStack& treeStack) {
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

    void RememberPulled(BodyProxy* b) {
        const Transform& t = b->rb->transform();
        b->pulledPos = t.localPosition();
        b->pulledRot = t.localRotation();
        b->pulledParent = t.parent();
    }
    static void RememberPulled(CrowdState& s) {
        const Transform& t = *s.transform;
        s.pulledPos = t.localPosition();
        s.pulledRot = t.localRotation();
        s.pulledParent = t.parent();
    }

    void Sync() {
        // Placing colliders may dirty bodies; building bodies never dirties colliders.
        for (size_t i = 0; i < dirtyColliders.size(); ++i) {
            ColliderProxy* c = dirtyColliders[i];
            if (!c->dirty) continue;
            c->dirty = false;
            Place(c);
        }
        dirtyColliders.clear();
        for (size_t i = 0; i < dirtyBodies.size(); ++i)
            if (dirtyBodies[i]->dirty) Rebuild(dirtyBodies[i]);
        dirtyBodies.clear();
    }

    // Step 1: the world follows what game code wrote.
    void Push() {
        Sync();
        PushCrowd();
        for (ColliderProxy* c : liveColliders) {
            if (!c->objectInWorld) continue;
            const WorldPose pose = PoseOf(c->collider->transform());
            if (!Usable(pose, c->collider->transform())) continue;
            if (pose.scale != c->builtScale) {
                const ShapeKey before = c->key;
                AcquireShape(c, pose.scale);
                if (!(before == c->key)) c->object->setCollisionShape(c->shape);
            } else if (pose.position == c->posedAt && pose.rotation == c->posedRot) {
                continue;
            }
            c->posedAt = pose.position;
            c->posedRot = pose.rotation;
            c->object->setWorldTransform(
                PoseTransform(pose.position + pose.rotation * c->scaled.offset, pose.rotation));
            world->updateSingleAabb(c->object.get());
        }
        for (BodyProxy* b : liveBodies) {
            if (!b->inWorld || b->member >= 0) continue;
            Rigidbody& rb = *b->rb;
            const Transform& t = rb.transform();
            // A member whose world scale changed gets a shape of its new size.
            bool rescaled = false;
            for (ColliderProxy* c : b->solids)
                if (c->collider->transform().lossyScale() != c->builtScale) rescaled = true;
            if (rescaled) {
                if (b->solids.size() == 1) {
                    ColliderProxy* c = b->solids.front();
                    AcquireShape(c, c->collider->transform().lossyScale());
                    c->local = MemberLocal(c, PoseOf(t));
                    b->offset = c->local;
                    b->body->setCollisionShape(c->shape);
                    if (!rb.isKinematic_) {
                        btVector3 inertia;
                        c->shape->calculateLocalInertia(std::max(1e-4f, rb.mass_), inertia);
                        b->body->setMassProps(std::max(1e-4f, rb.mass_), inertia);
                        b->body->updateInertiaTensor();
                    }
                } else {
                    Rebuild(b);
                    continue;
                }
            }
            btRigidBody& body = *b->body;
            if (rb.isKinematic_) {
                const WorldPose pose = PoseOf(t);
                if (!Usable(pose, t)) continue;
                body.setWorldTransform(PoseTransform(pose.position, pose.rotation) * b->offset);
                continue;
            }
            if (rescaled || t.localPosition() != b->pulledPos || t.localRotation() != b->pulledRot ||
                t.parent() != b->pulledParent) {
                const WorldPose pose = PoseOf(t);
                if (!Usable(pose, t)) continue;
                const btTransform to = PoseTransform(pose.position, pose.rotation) * b->offset;
                body.setWorldTransform(to);
                body.setInterpolationWorldTransform(to);
                if (!body.isActive()) body.activate(true);
                RememberPulled(b);
            }
            if (rb.pendingForce_ != glm::vec3(0.0f)) {
                body.applyCentralForce(ToBt(rb.pendingForce_));
                rb.pendingForce_ = glm::vec3(0.0f);
                if (!body.isActive()) body.activate(true);
            }
        }
    }

    // The crowd's part of step 1, over the store: a member game code moved is put there, a kinematic one
    // follows its Transform, forces added since the last step are taken in. A member whose world scale
    // changed is built again (after this walk, which that would reorder).
    void PushCrowd() {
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
    void Pull() {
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

    // A member's Transform, asked for a few members before a walk over the store reaches it (kAhead):
    // the crowd's Transforms lie all over the heap, and waiting for each in turn is most of a push or a
    // pull. A hint only: it changes nothing.
    static constexpr size_t kAhead = 8;
    void AskForTransform(size_t i, size_t end) const {
        if (i < end) __builtin_prefetch(store.states[i].transform);
    }

    void PullMember(size_t i) {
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
    bool PulledApart() {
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

    static bool IsMember(const Transform& t) {
        for (const auto& comp : t.gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->proxy_ && rb->proxy_->member >= 0)
                return true;
        return false;
    }

    // The collider a contact point belongs to on one side.
    static ColliderProxy* ColliderAt(const btCollisionObject* o, int childIndex) {
        if (o->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(o->getUserPointer());
        auto* b = static_cast<BodyProxy*>(o->getUserPointer());
        if (b->solids.empty()) return nullptr;
        if (b->solids.size() == 1) return b->solids.front();
        if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return b->solids.front();
        return b->solids[childIndex];
    }

    PhysicsSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    btDbvtBroadphase* boxTree = nullptr;  // the broadphase's tree of boxes, when it has one
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    PairFilter filter;
    ShapeCache shapes;
    ContactReport contacts;
    CrowdSolver crowd;
    CrowdSettings crowdSettings;
    CrowdStore store;                         // the crowd's members
    std::vector<BodyProxy*> rescaled;         // scratch: members to build again at their new size
    std::vector<BodyProxy*> forcedBodies;     // bodies given a force since the last push
    std::vector<CrowdContact> crowdContacts;  // this step's touches of crowd members
    // Scratch for meeting the course, one per range of members stepped at the same time.
    std::vector<CourseScratch> courseScratch = std::vector<CourseScratch>(1);
    std::unique_ptr<WorkerPool> workers;  // started for the first crowd big enough (CrowdWorkers)

    std::vector<std::unique_ptr<ColliderProxy>> colliderPool;
    std::vector<std::unique_ptr<BodyProxy>> bodyPool;
    std::vector<ColliderProxy*> freeColliders;
    std::vector<BodyProxy*> freeBodies;
    std::vector<ColliderProxy*> liveColliders;  // join order is not kept here (swap-removal)
    std::vector<BodyProxy*> liveBodies;
    std::vector<ColliderProxy*> dirtyColliders;
    std::vector<BodyProxy*> dirtyBodies;
    uint32_t nextColliderId = 0;
    bool warnedNonFinite = false;
    std::vector<const btCollisionObject*> rayCandidates;
    std::vector<RaycastHit> rayHits;
};

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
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
    if (dt > 0.0f) {
        m.world->stepSimulation(dt, 0);
        m.StepCrowd(dt);
    }
    m.Pull();
    m.contacts.Collect(*m.dispatcher, &Impl::ColliderAt, m.crowdContacts, m.store.velocities);
    m.contacts.Dispatch();
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(impl_->world->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    impl_->world->setGravity(ToBt(g));
    for (BodyProxy* b : impl_->liveBodies)
        if (b->body && b->rb->useGravity_) {
            b->body->setGravity(ToBt(g));
            b->body->activate(true);
            if (b->member >= 0) impl_->store.states[b->member].gravity = g;
        }
}

int PhysicsWorld::colliderCount() const {
    int n = 0;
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
    m.Detach(c);
    m.ReleaseShape(c);
    c->dirty = false;
    m.dirtyColliders.erase(std::remove(m.dirtyColliders.begin(), m.dirtyColliders.end(), c),
                           m.dirtyColliders.end());
    auto it = std::find(m.liveColliders.begin(), m.liveColliders.end(), c);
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
    if (b->body && b->everBuilt && !rb.isKinematic_) {
        rb.velocity_ = m.LinearVelocity(b);
        rb.angularVelocity_ = ToGlm(b->body->getAngularVelocity());
    }
    m.RemoveBodyFromWorld(b);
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
    if (!b || !b->everBuilt) return;
    const btVector3 free = ToBt(v) * b->body->getLinearFactor();  // nothing along a frozen axis
    b->body->setLinearVelocity(free);
    if (b->inWorld && !free.isZero()) b->body->activate(true);
}

void PhysicsWorld::ForceAdded(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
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
    if (collider.proxy_ && !collider.proxy_->dirty)
        return collider.proxy_->body ? collider.proxy_->body->rb : nullptr;
    BodyProxy* b = impl_->ResolveBody(collider);
    return b ? b->rb : nullptr;
}

// ---- queries ----

namespace {

struct RayCandidates : btBroadphaseRayCallback {
    RayCandidates(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& out)
        : found(out) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& found;
};

}  // namespace

void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, QueryTriggers triggers,
                              std::vector<RaycastHit>& out) {
    out.clear();
    Impl& m = *impl_;
    if (ray.direction == glm::vec3(0.0f) || !(maxDistance >= 0.0f)) return;
    m.Sync();
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    std::vector<const btCollisionObject*>& candidates = m.rayCandidates;
    candidates.clear();
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(reach));
    RayCandidates cb(from, to, candidates);
    m.broadphase->rayTest(from, to, cb);

    auto test = [&](ColliderProxy* c) {
        if (!c || !c->collider) return;
        if (c->trigger && triggers == QueryTriggers::Ignore) return;
        Collider& col = *c->collider;
        const WorldPose pose = PoseOf(col.transform());
        const ScaledShape s = col.Scaled(pose.scale);
        RaycastHit h;
        if (!RayEnters(s, pose.position + pose.rotation * s.offset, pose.rotation, ray.origin, ray.direction,
                       reach, h.distance, h.normal))
            return;
        h.point = ray.GetPoint(h.distance);
        h.collider = &col;
        h.rigidbody = c->body ? c->body->rb : nullptr;
        h.gameObject = &col.gameObject();
        h.transform = &col.transform();
        out.push_back(h);
    };
    // Crowd members are not in Bullet's broadphase: each one whose bounding sphere the ray passes is tested.
    for (size_t i = 0; i < m.store.size(); ++i) {
        const CrowdMember& member = m.store.shapes[i];
        const float r = member.radius + member.halfHeight;
        const glm::vec3 w = member.centre - ray.origin;
        const float along = glm::dot(w, ray.direction);
        if (along < -r || along > reach + r || glm::dot(w, w) - along * along > r * r) continue;
        test(m.store.states[i].collider);
    }
    for (const btCollisionObject* o : candidates) {
        if (o->getUserIndex() == kColliderObject) {
            test(static_cast<ColliderProxy*>(o->getUserPointer()));
        } else if (o->getUserIndex() == kBodyObject) {
            for (ColliderProxy* c : static_cast<BodyProxy*>(o->getUserPointer())->solids) test(c);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, QueryTriggers triggers, RaycastHit& hit) {
    std::vector<RaycastHit>& hits = impl_->rayHits;
    RaycastAll(ray, maxDistance, triggers, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
