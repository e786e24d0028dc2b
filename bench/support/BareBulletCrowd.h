#pragma once
// The baseline of the crowd benchmarks: a bare Bullet world, set up like the engine's physics service
// (PhysicsSettings: sweep-and-prune broadphase, split impulse, the same solver iterations), with N
// capsules that walk at a constant speed towards a point, are blocked by a wall across their way and
// pile up there. Each step does what the game does to a person, and nothing else: write its new pose
// (a teleport towards the point), step the world once, read the pose back.
#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/WorkerPool.h"
#include "engine/physics/CrowdSolver.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {

struct CrowdShape {
    float radius = 0.25f;
    float height = 1.1f;  // full length of the capsule
};

struct CrowdMotion {
    // false: every step puts the body at the target's height (a flat crowd).
    // true: the step moves x and z only and the body keeps the height the solver left it at, falling
    // under gravity and climbing onto others like the game's people (whose walk writes x and z and
    // keeps y, with gravity on).
    bool freeHeight = false;
    // true: the capsules do not meet each other in Bullet (collision filtering); the engine's crowd
    // solver separates them before each Bullet step, which keeps only their contacts with the ground and
    // the wall.
    bool crowdSolver = false;
    engine::Broadphase broadphase = engine::Broadphase::SweepAndPrune;
    // Threads the crowd solver may use (its search for pairs); 0: as the physics world chooses.
    int crowdThreads = 1;
};

class BareBulletCrowd {
public:
    // `wallZ`: the z of a wall 0.5 m thick across the whole way (x from -50 to 50).
    BareBulletCrowd(const std::vector<glm::vec3>& starts, glm::vec3 target, float speed, float wallZ,
                    CrowdShape shape = {}, CrowdMotion motion = {})
        : target_(target), speed_(speed), motion_(motion) {
        const engine::PhysicsSettings settings;
        const int threads = motion.crowdThreads > 0
                                ? motion.crowdThreads
                                : engine::WorkerPool::Available(engine::kCrowdThreadsAtMost);
        if (motion.crowdSolver && threads > 1) workers_ = std::make_unique<engine::WorkerPool>(threads);
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1 << 16;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1 << 16;
        config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
        dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
        const btVector3 half(settings.worldHalfSize, settings.worldHalfSize, settings.worldHalfSize);
        if (motion.broadphase == engine::Broadphase::Dbvt)
            broadphase_ = std::make_unique<btDbvtBroadphase>();
        else
            broadphase_ = std::make_unique<bt32BitAxisSweep3>(-half, half, settings.maxObjects);
        solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
        world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                           solver_.get(), config_.get());
        world_->setGravity(btVector3(0, settings.gravity.y, 0));
        world_->setForceUpdateAllAabbs(false);
        btContactSolverInfo& si = world_->getSolverInfo();
        si.m_numIterations = settings.solverIterations;
        si.m_splitImpulse = true;
        si.m_erp2 = settings.penetrationRecovery;
        si.m_splitImpulsePenetrationThreshold = 0.0f;

        AddStatic(btVector3(100, 0.5f, 100), btVector3(0, -0.5f, 0));  // the ground
        AddStatic(btVector3(50, 1, 0.25f), btVector3(0, 1, wallZ));    // the wall across the way
        capsule_ = std::make_unique<btCapsuleShape>(shape.radius, shape.height - 2 * shape.radius);
        btVector3 inertia;
        capsule_->calculateLocalInertia(1.0f, inertia);
        for (const glm::vec3& p : starts) {
            btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, capsule_.get(), inertia);
            ci.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(ci);
            body->setAngularFactor(btVector3(0, 0, 0));
            if (motion.crowdSolver)
                world_->addRigidBody(body.get(), kCrowdGroup, btBroadphaseProxy::AllFilter ^ kCrowdGroup);
            else
                world_->addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
        poses_.resize(bodies_.size());
        members_.resize(bodies_.size(), {glm::vec3(0.0f), shape.radius, 0.5f * shape.height - shape.radius});
    }
    ~BareBulletCrowd() {
        for (auto& b : bodies_) world_->removeRigidBody(b.get());
        for (auto& o : statics_) world_->removeCollisionObject(o.get());
    }
    BareBulletCrowd(const BareBulletCrowd&) = delete;
    BareBulletCrowd& operator=(const BareBulletCrowd&) = delete;

    void Step(float dt) {
        for (auto& b : bodies_) {
            const btVector3& o = b->getWorldTransform().getOrigin();
            glm::vec3 d = target_ - glm::vec3(o.x(), target_.y, o.z());
            const float len = glm::length(d);
            d = len > 1e-4f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
            const float y = motion_.freeHeight ? o.y() : target_.y;
            const btTransform t(btQuaternion(btVector3(0, 1, 0), std::atan2(d.x, d.z)),
                                btVector3(o.x() + d.x * speed_ * dt, y, o.z() + d.z * speed_ * dt));
            b->setWorldTransform(t);
            b->setInterpolationWorldTransform(t);
            b->activate();
        }
        if (motion_.crowdSolver) Separate();
        world_->stepSimulation(dt, 0);
        for (size_t i = 0; i < bodies_.size(); ++i) poses_[i] = bodies_[i]->getWorldTransform();
    }

private:
    static constexpr int kCrowdGroup = 64;

    void Separate() {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            const btVector3& o = bodies_[i]->getWorldTransform().getOrigin();
            members_[i].centre = glm::vec3(o.x(), o.y(), o.z());
        }
        crowd_.Solve(members_, {}, workers_.get());
        for (size_t i = 0; i < bodies_.size(); ++i) {
            btTransform t = bodies_[i]->getWorldTransform();
            t.setOrigin(btVector3(members_[i].centre.x, members_[i].centre.y, members_[i].centre.z));
            bodies_[i]->setWorldTransform(t);
            bodies_[i]->setInterpolationWorldTransform(t);
        }
    }

    void AddStatic(const btVector3& half, const btVector3& at) {
        shapes_.push_back(std::make_unique<btBoxShape>(half));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes_.back().get());
        o->getWorldTransform().setOrigin(at);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world_->addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics_.push_back(std::move(o));
    }

    glm::vec3 target_;
    float speed_;
    CrowdMotion motion_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btCapsuleShape> capsule_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btTransform> poses_;
    std::unique_ptr<engine::WorkerPool> workers_;
    engine::physics_detail::CrowdSolver crowd_;
    std::vector<engine::physics_detail::CrowdMember> members_;
};

}  // namespace bench
