// The Bullet bridge: colliders placed in Bullet's world as static or trigger objects or as the solids of
// a body, bodies built from their Rigidbody and colliders, and the world following what game code wrote
// before each step (step 1).
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

btTransform PoseTransform(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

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

}  // namespace

PhysicsWorld::Impl::Impl(const PhysicsSettings& s) : settings(s) {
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
        auto sweep =
            std::make_unique<SweepWithTree>(-half, half, static_cast<unsigned>(std::max(16, s.maxObjects)));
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

PhysicsWorld::Impl::~Impl() {
    // Components outlive nothing here: the engine removes the scene before its services. Anything
    // left (a world used without a scene) is taken out of Bullet before Bullet goes.
    for (auto& p : colliderPool)
        if (p->objectInWorld) world->removeCollisionObject(p->object.get());
    for (auto& b : bodyPool)
        if (b->inWorld && !b->crowd) world->removeRigidBody(b->body.get());
    for (ColliderProxy* c : liveColliders) c->collider->world_ = nullptr, c->collider->proxy_ = nullptr;
    for (BodyProxy* b : liveBodies) b->rb->world_ = nullptr, b->rb->proxy_ = nullptr;
}

ColliderProxy* PhysicsWorld::Impl::NewColliderProxy() {
    if (!freeColliders.empty()) {
        ColliderProxy* p = freeColliders.back();
        freeColliders.pop_back();
        return p;
    }
    colliderPool.push_back(std::make_unique<ColliderProxy>());
    return colliderPool.back().get();
}

BodyProxy* PhysicsWorld::Impl::NewBodyProxy() {
    if (!freeBodies.empty()) {
        BodyProxy* p = freeBodies.back();
        freeBodies.pop_back();
        return p;
    }
    bodyPool.push_back(std::make_unique<BodyProxy>());
    return bodyPool.back().get();
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyProxy* b) {
    if (!b->inWorld) return;
    if (b->member >= 0)
        LeaveCrowd(b);
    else if (!b->crowd)
        world->removeRigidBody(b->body.get());
    b->inWorld = false;
}

// Takes a collider out of wherever it is now (own object or a body).
void PhysicsWorld::Impl::Detach(ColliderProxy* c) {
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

void PhysicsWorld::Impl::ReleaseShape(ColliderProxy* c) {
    if (c->hasKey) shapes.Release(c->key);
    c->hasKey = false;
    c->shape = nullptr;
}

void PhysicsWorld::Impl::AcquireShape(ColliderProxy* c, const glm::vec3& scale) {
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
BodyProxy* PhysicsWorld::Impl::ResolveBody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->proxy_) return rb->proxy_;
    return nullptr;
}

// Puts a collider (back) into the world according to what it is now: a static or trigger object of
// its own, or a solid member of a body.
void PhysicsWorld::Impl::Place(ColliderProxy* c) {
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
btTransform PhysicsWorld::Impl::MemberLocal(const ColliderProxy* c, const WorldPose& bodyPose) const {
    const WorldPose cp = PoseOf(c->collider->transform());
    const glm::quat inv = glm::conjugate(bodyPose.rotation);
    const glm::vec3 centre = cp.position + cp.rotation * c->scaled.offset;
    return PoseTransform(inv * (centre - bodyPose.position), inv * cp.rotation);
}

void PhysicsWorld::Impl::Rebuild(BodyProxy* b) {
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
bool PhysicsWorld::Impl::IsCrowdMember(const BodyProxy& b) {
    if (b.solids.size() != 1) return false;
    const ColliderProxy& c = *b.solids.front();
    using RC = RigidbodyConstraints;
    const RC k = b.rb->constraints_;
    return c.scaled.kind == ShapeKind::Capsule && c.scaled.axis == 1 &&
           &c.collider->gameObject() == &b.rb->gameObject() &&
           (k & RC::FreezeRotation) == RC::FreezeRotation && !HasAny(k, RC::FreezePosition);
}

void PhysicsWorld::Impl::Sync() {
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
void PhysicsWorld::Impl::Push() {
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

}  // namespace engine
