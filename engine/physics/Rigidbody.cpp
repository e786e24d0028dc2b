/*
 * Keeps a body's settings and motion values and passes changes on to the physics world it has
 * joined. Setters store the value first and then tell the world if world_ is set, so the same
 * calls work before joining. Velocity reads ask the world while world_ is set and fall back to the
 * kept values otherwise. Enabling joins; disabling or destruction leaves.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::DeclareFields(FieldList<Rigidbody>& f) {
    // Content values go through the setters, so they get the same clamping and change notice as
    // calls from game code.
    f.Setter<float>(
        "mass", [](Rigidbody& r, const float& v) { r.SetMass(v); }, Above(0));
    f.Setter<float>("drag", [](Rigidbody& r, const float& v) { r.SetDrag(v); });
    f.Setter<float>("angularDrag", [](Rigidbody& r, const float& v) { r.SetAngularDrag(v); });
    f.Setter<bool>("isKinematic", [](Rigidbody& r, const bool& v) { r.SetKinematic(v); });
    f.Setter<bool>("useGravity", [](Rigidbody& r, const bool& v) { r.SetUseGravity(v); });
    f.Setter<int>("constraints", [](Rigidbody& r, const int& v) {
        // 126 is bits 1 to 6, exactly the freeze flags; other bits are dropped, so 129 (bits 0 and
        // 7) becomes None.
        r.SetConstraints(static_cast<RigidbodyConstraints>(v & 126));
    });
}

Rigidbody::~Rigidbody() {
    if (world_) world_->Leave(*this);
}

void Rigidbody::OnEnable() {
    if (auto* world = scene().engine().GetService<PhysicsWorld>()) world->Join(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Leave(*this);
}

void Rigidbody::Changed() {
    if (world_) world_->Changed(*this);
}

void Rigidbody::SetMass(float kilograms) {
    // Clamped before the comparison, so setting 0 twice notifies once. The floor also keeps the
    // division by mass_ in AddForce away from zero.
    kilograms = std::max(1e-4f, kilograms);
    if (kilograms == mass_) return;
    mass_ = kilograms;
    Changed();
}

void Rigidbody::SetDrag(float perSecond) {
    if (perSecond == drag_) return;
    drag_ = std::max(0.0f, perSecond);
    Changed();
}

void Rigidbody::SetAngularDrag(float perSecond) {
    if (perSecond == angularDrag_) return;
    angularDrag_ = std::max(0.0f, perSecond);
    Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    if (!kinematic) velocity_ = angularVelocity_ = glm::vec3(0.0f);  // a body let go starts at rest
    isKinematic_ = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints == constraints_) return;
    constraints_ = constraints;
    Changed();
}

glm::vec3 Rigidbody::velocity() const {
    // While joined, velocity_ holds only what was last set here, so the current value has to come
    // from the world.
    return world_ ? world_->Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    if (world_) world_->SetVelocity(*this, velocity);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return world_ ? world_->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (world_) world_->SetAngularVelocity(*this, radiansPerSecond);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Dropped rather than stored, so no force piles up to act once the body turns dynamic.
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            if (world_) world_->ForceAdded(*this);
            break;
        case ForceMode::Acceleration:
            // Converted with the mass at the time of the call: 3 m/s² on 2 kg adds 6 to
            // pendingForce_, and a later SetMass does not rescale it.
            pendingForce_ += force * mass_;
            if (world_) world_->ForceAdded(*this);
            break;
        case ForceMode::Impulse:
            // Built on the current velocity, so several impulses before one step add up: 10 on 2
            // kg adds 5 m/s each time.
            SetVelocity(velocity() + force / mass_);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            break;
    }
}

bool Rigidbody::IsSleeping() const {
    return world_ && world_->IsSleeping(*this);
}

void Rigidbody::WakeUp() {
    if (world_) world_->WakeUp(*this);
}

bool Rigidbody::inWorld() const {
    return world_ && world_->InWorld(*this);
}

}  // namespace engine
