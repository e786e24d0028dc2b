#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
//
// Axes follow the engine convention: +x right, +y up, +z forward (left-handed). A positive rotation
// about +y turns forward towards right. Euler angles are degrees, applied as z, then x, then y.
//
// World poses are kept once computed: the world matrix, its inverse, the world rotation and the lossy
// scale are computed on first read and reused until the object's local pose or parent changes, or an
// ancestor's does (every write marks the object and its descendants stale). A crowd reads its poses
// many times a step; without the cache every read walked the parent chain again.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

enum class Space { Self, World };

class alignas(64) Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    virtual ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }
    // The owner's lifetime token, so that a Ref<Transform> answers "gone" with its object.
    std::shared_ptr<const void> lifetime() const;

    // Local pose, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        MarkStale();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) { AssignLocalRotation(glm::normalize(q)); }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        MarkStale();
    }

    // World pose.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // Scale of the object in the world, ignoring rotation skew.
    glm::vec3 lossyScale() const;

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    glm::mat4 localToWorldMatrix() const { return World(); }
    glm::mat4 worldToLocalMatrix() const { return WorldInverse(); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

    // Rotates by Euler degrees about the object's own axes (Space::Self) or the world axes.
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    // Rotates about the line through `point` along `axis` (world) by `degrees`, moving the position too.
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    // Turns so that forward points at `target`, with `worldUp` as the up hint.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose is.
    // A null parent makes the object a root of its scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    // Finds a descendant by a path of child names, "a/b/c"; nullptr when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform* root();
    // Counts the objects that have left the subtree below this one (re-parented elsewhere or destroyed):
    // whoever keeps pointers to descendants needs to check them again only when this changes.
    uint32_t departuresBelow() const { return departuresBelow_; }

private:
    friend class SceneObject;
    friend class Scene;
    void DetachFromParent();
    void AssignLocalRotation(const glm::quat& normalized);
    // Marks the cached world pose of this object and of every descendant stale. A stale object's
    // descendants are stale already (a world pose is computed from its parent's), so the walk stops there.
    void MarkStale();
    const glm::mat4& World() const;
    const glm::mat4& WorldInverse() const;
    const glm::quat& WorldRotation() const;
    const glm::vec3& WorldScale() const;

    enum : uint8_t {
        kMatrixStale = 1,
        kInverseStale = 2,
        kRotationStale = 4,
        kScaleStale = 8,
        kAllStale = 15,
    };

    // What a write of the local pose reads and writes comes first, in the transform's first cache line
    // (the class is aligned to one): a crowd's animators write five part transforms per person every
    // frame, and the physics writes every person's root.
    mutable uint8_t stale_ = kAllStale;
    mutable bool childRead_ = false;  // a child has computed a world value since the last MarkStale
    uint32_t departuresBelow_ = 0;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    SceneObject* owner_;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
};

// Euler degrees (applied z, x, y) to a quaternion and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
