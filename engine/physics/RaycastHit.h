#pragma once
// What a ray cast reports about the nearest collider it met.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};   // where the ray enters the collider, world space
    glm::vec3 normal{0.0f};  // the collider's surface normal there, pointing out of the collider
    float distance = 0.0f;   // from the ray's origin to `point`
    // Valid until the end of the frame (objects are removed at the end of the frame); keep a Ref to
    // hold on to them longer.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached rigid body, or nullptr
    SceneObject* gameObject = nullptr;
    Transform* transform = nullptr;
};

}  // namespace engine
