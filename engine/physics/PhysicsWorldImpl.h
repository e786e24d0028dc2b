#pragma once
// PhysicsWorld's own state, shared by its files (private to engine/physics): PhysicsWorld.cpp (the
// public face, the step and the delivery of contacts), PhysicsWorldBodies.cpp (the Bullet bridge:
// colliders and bodies built into Bullet's world and kept in step with their Transforms),
// PhysicsWorldCrowd.cpp (the crowd bridge: people stepped in the crowd store beside Bullet) and
// PhysicsWorldQueries.cpp (rays).
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorkerPool.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/ContactReport.h"
#include "engine/physics/CrowdSolver.h"
#include "engine/physics/CrowdStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPose.h"

namespace engine {

namespace physics_detail {

inline BodyProxy* BodyOf(const btCollisionObject* object) {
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

// What one thread meeting members with the course needs of its own.
struct CourseScratch {
    std::vector<const btCollisionObject*> near;  // what one member's box overlaps
    btNodeStack stack;                           // the broadphase tree's query stack
    std::vector<CrowdContact> touches;           // a range's touches, when ranges run at the same time
    std::vector<uint32_t> later;                 // members a range left to be pulled on one thread
};

}  // namespace physics_detail

// The files of PhysicsWorld all work in the bridge's names.
using namespace physics_detail;

struct PhysicsWorld::Impl {
    // The Bullet bridge (PhysicsWorldBodies.cpp).
    explicit Impl(const PhysicsSettings& s);
    ~Impl();
    ColliderProxy* NewColliderProxy();
    BodyProxy* NewBodyProxy();
    void RemoveBodyFromWorld(BodyProxy* b);
    void Detach(ColliderProxy* c);
    void ReleaseShape(ColliderProxy* c);
    void AcquireShape(ColliderProxy* c, const glm::vec3& scale);
    BodyProxy* ResolveBody(const Collider& collider) const;
    void Place(ColliderProxy* c);
    btTransform MemberLocal(const ColliderProxy* c, const WorldPose& bodyPose) const;
    void Rebuild(BodyProxy* b);
    static bool IsCrowdMember(const BodyProxy& b);
    void Sync();
    void Push();

    // The crowd bridge (PhysicsWorldCrowd.cpp).
    void JoinCrowd(BodyProxy* b, const WorldPose& pose);
    void LeaveCrowd(BodyProxy* b);
    void StepCrowd(float dt);
    void Move(size_t begin, size_t end, float dt);
    WorkerPool* CrowdWorkers();
    void MeetCourse(size_t index, bool report, CourseScratch& scratch, std::vector<CrowdContact>& out);
    void AskBroadphase(const glm::vec3& low, const glm::vec3& high, btBroadphaseAabbCallback& query,
                       btNodeStack& treeStack);
    void PushCrowd();
    void Pull();
    void PullMember(size_t i);
    bool PulledApart();
    static bool IsMember(const Transform& t);

    // Contact delivery (PhysicsWorld.cpp).
    static ColliderProxy* ColliderAt(const btCollisionObject* o, int childIndex);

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

    glm::vec3 LinearVelocity(const BodyProxy* b) const {
        return b->member >= 0 ? store.velocities[b->member] : ToGlm(b->body->getLinearVelocity());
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

    // A member's Transform, asked for a few members before a walk over the store reaches it (kAhead):
    // the crowd's Transforms lie all over the heap, and waiting for each in turn is most of a push or a
    // pull. A hint only: it changes nothing.
    static constexpr size_t kAhead = 8;
    void AskForTransform(size_t i, size_t end) const {
        if (i < end) __builtin_prefetch(store.states[i].transform);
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

}  // namespace engine
