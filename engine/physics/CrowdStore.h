#pragma once
// Private to engine/physics: the state of the crowd's members, kept side by side while they are in the
// crowd, so that a step walks a few arrays instead of a dozen heap objects per person.
//
// While a body is a member, the store holds its motion: where it is (the shape the solver moves), its
// velocity, the forces of this step, its world rotation. Its btRigidBody is not touched; it gets the
// member's pose and velocity back when the body leaves the crowd (a rebuild, a disable, a removal), so
// that a body keeps its motion whichever side of the crowd it is on. Members are kept in the order they
// joined, a leaving member's place taken by the last one.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/CrowdSolver.h"

namespace engine {
class Transform;
}

namespace engine::physics_detail {

struct BodyProxy;
struct ColliderProxy;

struct CrowdState {
    BodyProxy* body = nullptr;
    ColliderProxy* collider = nullptr;  // the member's one capsule
    Transform* transform = nullptr;     // the body's object (and its collider's)
    uint32_t colliderId = 0;
    glm::vec3 builtScale{1.0f};                  // the world scale its shape was built for
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation (frozen: only game code turns it)
    glm::quat parentRotation{1.0f, 0.0f, 0.0f,
                             0.0f};  // the parent's world rotation `rotation` was taken with
    glm::vec3 offset{0.0f};          // the capsule's centre in the object's frame
    glm::vec3 gravity{0.0f};
    glm::vec3 force{0.0f};  // applied in the next step, then cleared
    float inverseMass = 0.0f;
    float damping = 0.0f;       // share of the velocity lost per second (Bullet's linear damping)
    glm::vec3 from{0.0f};       // the centre at the start of the step
    glm::vec3 pulledPos{0.0f};  // the local pose the last pull (or build) left in the Transform
    glm::quat pulledRot{1.0f, 0.0f, 0.0f, 0.0f};
    const Transform* pulledParent = nullptr;
};

struct CrowdStore {
    std::vector<CrowdMember> shapes;  // what the solver moves: centre, radius, half height, firmness
    std::vector<glm::vec3> velocities;
    std::vector<CrowdState> states;

    size_t size() const { return states.size(); }

    // Appends a member; returns its index.
    uint32_t Add(const CrowdMember& shape, const glm::vec3& velocity, const CrowdState& state) {
        shapes.push_back(shape);
        velocities.push_back(velocity);
        states.push_back(state);
        return static_cast<uint32_t>(states.size() - 1);
    }

    // Removes member `index`; the last member takes its place. Returns the body that moved (or nullptr).
    BodyProxy* Remove(uint32_t index) {
        const size_t last = states.size() - 1;
        BodyProxy* moved = nullptr;
        if (index != last) {
            shapes[index] = shapes[last];
            velocities[index] = velocities[last];
            states[index] = states[last];
            moved = states[index].body;
        }
        shapes.pop_back();
        velocities.pop_back();
        states.pop_back();
        return moved;
    }
};

}  // namespace engine::physics_detail
