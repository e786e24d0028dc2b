/*
 * Forwards static ray casts and gravity calls to the current engine's PhysicsWorld, looked up
 * afresh on every call, so no pointer is kept from one engine to the next.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Null without a current engine or without the service; HasCurrent is asked before Current is
// touched.
PhysicsWorld* RunningWorld() {
    return Engine::HasCurrent() ? Engine::Current().GetService<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      QueryTriggers triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggers triggers) {
    PhysicsWorld* world = RunningWorld();
    // On a miss, or without a world, `hit` keeps whatever the caller had in it.
    return world && world->Raycast(ray, maxDistance, triggers, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    if (PhysicsWorld* world = RunningWorld()) world->RaycastAll(ray, maxDistance, triggers, hits);
    return hits;
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* world = RunningWorld();
    return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    // Without a world the value is dropped, so gravity() still answers -9.81 on y afterwards.
    if (PhysicsWorld* world = RunningWorld()) world->SetGravity(gravity);
}

}  // namespace engine
