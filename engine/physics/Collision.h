#pragma once
// What a component's OnCollisionEnter receives: the other side of a contact that began this step.
//
// Normal convention: every contact normal points from the OTHER object towards the object receiving
// the call (a ball landing on the ground gets (0, 1, 0)). Reflecting a velocity about it works either way.
#include <array>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};    // world space, midway between the two surfaces
    glm::vec3 normal{0.0f};   // unit, from the other object towards this one
    float separation = 0.0f;  // negative when the surfaces overlap
};

struct Collision {
    // The other side. Valid during the call; keep a Ref to hold on to them longer.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // nullptr for a static collider
    SceneObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // This side's own collider.
    Collider* thisCollider = nullptr;
    // Velocity of the other side relative to this one at the start of the contact.
    glm::vec3 relativeVelocity{0.0f};

    static constexpr int kMaxContacts = 4;
    int contactCount = 0;  // at least 1
    std::array<ContactPoint, kMaxContacts> contacts{};
    const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace engine
