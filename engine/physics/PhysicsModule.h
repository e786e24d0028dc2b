#pragma once
// The physics module's entry points: its component types for content files, and its service.
namespace engine {

class ComponentRegistry;
class Engine;
class PhysicsWorld;

// "BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody".
void RegisterPhysicsComponents(ComponentRegistry& registry);
// Adds the PhysicsWorld service (gravity −9.81 on y, 0.02 s steps driven by the engine).
PhysicsWorld& InstallPhysics(Engine& engine);

}  // namespace engine
