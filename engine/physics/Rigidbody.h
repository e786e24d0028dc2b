#pragma once
// A rigid body: makes the colliders on its object (and on descendants without a body of their own)
// move under physics.
//
// Dynamic (the default): gravity, contacts and velocity move it; after every physics step its pose is
// written back into the Transform. Game code may still write the Transform: the body is then moved
// there before the next step (a teleport that keeps its velocity), and the solver pushes it out of
// whatever it overlaps. Kinematic: game code moves it through the Transform only; it pushes dynamic
// bodies and is never pushed. A body without any solid collider is not simulated.
#include <glm/glm.hpp>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyProxy;
}

// Axes a body may not move along or turn about (world axes). Values as bit flags. A frozen axis holds
// against everything: contacts, forces and velocities that game code sets (their part along it is dropped).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

enum class ForceMode {
    Force,           // newtons, over the step (uses mass)
    Impulse,         // newton-seconds, at once (uses mass)
    Acceleration,    // m/s², over the step (ignores mass)
    VelocityChange,  // m/s, at once (ignores mass)
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;
    // Content fields: mass, drag, angularDrag, isKinematic, useGravity, constraints (integer flags).
    static void DeclareFields(FieldList<Rigidbody>& f);

    float mass() const { return mass_; }
    void SetMass(float kilograms);  // clamped to at least 1e-4
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);  // turning dynamic starts at rest
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World velocity in m/s. Before the body joins the world the value is kept and applied then;
    // a kinematic body keeps the value but does not move by it.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // World angular velocity in radians per second.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // Applied at the centre of mass during the next step (Force, Acceleration) or at once (Impulse,
    // VelocityChange). No effect on kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    // True while the body is simulated (enabled, object active, a solid collider, a physics service).
    bool inWorld() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Changed();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.0f};         // kept while not simulated
    glm::vec3 angularVelocity_{0.0f};  // kept while not simulated
    glm::vec3 pendingForce_{0.0f};     // force-like input for the next step (m/s² × mass)
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyProxy* proxy_ = nullptr;
    // Its slot in the world's crowd store while it is a crowd member, else -1 (its proxy's, mirrored here so
    // that setting a member's velocity writes the slot without a read of the proxy).
    int32_t crowdMember_ = -1;
};

}  // namespace engine
