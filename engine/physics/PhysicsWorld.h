#pragma once
// The physics service: one Bullet world for the engine's scene.
//
// Each engine physics step (after the FixedUpdate walk) does, in this order:
//   1. push: colliders and bodies that joined or changed since the last step are (re)built; static
//      and kinematic objects are moved to their Transforms; a dynamic body whose Transform game code
//      wrote since the last pull is teleported there (its velocity kept);
//   2. one Bullet step of exactly dt (no sub-steps);
//   3. pull: dynamic bodies' poses are written back into their Transforms;
//   4. contacts: pairs that began touching this step are reported, sorted by the colliders' join
//      order, as OnCollisionEnter (at least one side a non-kinematic body, neither a trigger) and
//      OnTriggerEnter (one side a trigger, at least one side any rigid body). A pair that stays in
//      touch reports nothing more until it has separated. Callbacks go to the enabled components of
//      the collider's object (and of its body's object when that is another one); game code may
//      deactivate, destroy or disable anything inside them: each call first checks that the receiving
//      object and both colliders still exist and that the receiving component is active and enabled.
//      The contacts that began in one step are all delivered, also when a callback has disabled one of
//      the colliders meanwhile (an enemy meeting several people in one step handles each of them).
// All 32 layers collide with each other; static and kinematic objects never report to each other.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Service.h"
#include "engine/physics/Physics.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;

enum class Broadphase {
    SweepAndPrune,  // incremental: cheap when thousands of bodies move a little every step (a crowd)
    Dbvt,           // Bullet's default dynamic AABB tree
};

// The threads a big crowd's step takes when the settings leave it to the machine. Measured on a
// 15-core machine shared with other heavy work: 2 threads cut the 5,000-person frame by a fifth; 4 and
// 8 were slower than 2 (a worker the system holds up keeps every other thread of the step waiting), and
// 8 slower than one thread.
inline constexpr int kCrowdThreadsAtMost = 2;

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 6;  // Bullet's default is 10; piles settle well with fewer
    float friction = 0.5f;
    // Share of an overlap the solver removes per step (Bullet's split-impulse erp2, default 0.2): people
    // written into a wall or into each other every step are pushed out firmly.
    float penetrationRecovery = 0.8f;
    bool sleeping = true;  // resting bodies fall asleep
    Broadphase broadphase = Broadphase::SweepAndPrune;
    float worldHalfSize = 2000.0f;  // metres: the sweep-and-prune broadphase covers ±this on each axis
    int maxObjects = 1 << 15;       // the sweep-and-prune broadphase's capacity
    // Threads for the big crowd's step (the calling one included): 0 takes as many as the machine has,
    // up to kCrowdThreadsAtMost; 1 steps on the calling thread alone. Any number gives the same results
    // bit for bit.
    int crowdThreads = 0;
};

class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's hook: one step of dt seconds.
    void PhysicsStep(Scene& scene, float dt) override;
    // The same without a scene argument (tests and benchmarks).
    void Step(float dt);

    bool Raycast(const Ray& ray, float maxDistance, QueryTriggers triggers, RaycastHit& hit);
    void RaycastAll(const Ray& ray, float maxDistance, QueryTriggers triggers, std::vector<RaycastHit>& out);

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Counts, for tests and measurements.
    int colliderCount() const;  // colliders in the world
    int bodyCount() const;      // rigid bodies in the world
    int touchingPairs() const;  // collider pairs in touch after the last step

    // The underlying world, for measurements only.
    btDiscreteDynamicsWorld& bullet();

    // The threads the crowd step may use (as PhysicsSettings::crowdThreads), and how many that is.
    void SetCrowdThreads(int threads);
    int crowdThreads() const;

    // ---- called by the components ----
    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Changed(Collider& collider);
    void Join(Rigidbody& body);
    void Leave(Rigidbody& body);
    void Changed(Rigidbody& body);
    void WakeUp(Rigidbody& body);
    bool IsSleeping(const Rigidbody& body) const;
    bool InWorld(const Rigidbody& body) const;
    glm::vec3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, const glm::vec3& v);
    void ForceAdded(Rigidbody& body);  // its pending force is to be applied in the next step
    glm::vec3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(Rigidbody& body, const glm::vec3& w);
    Rigidbody* AttachedBody(const Collider& collider) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
