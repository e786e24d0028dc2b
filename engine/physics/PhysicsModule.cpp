/*
 * Connects physics to the engine: component types are registered under their content names, and
 * the engine is given a PhysicsWorld that it owns.
 */
#include "engine/physics/PhysicsModule.h"

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<Rigidbody>("Rigidbody");
}

PhysicsWorld& InstallPhysics(Engine& engine) {
    // Calling again returns the world already installed, so its bodies, settings and gravity
    // survive.
    if (PhysicsWorld* existing = engine.GetService<PhysicsWorld>()) return *existing;
    return engine.AddService(std::make_unique<PhysicsWorld>());
}

}  // namespace engine
