/*
 * Keeps an object's local position, rotation and scale in a parent-child tree and derives the
 * world values on demand. World matrix, inverse, rotation and scale are cached separately, each
 * with its own bit in stale_. A change marks all of them stale here and in descendants that have
 * read through this node; a later read climbs to the parent, refreshes what it needs and clears
 * its bit. Even const reads therefore write to this object and its ancestors. Setters taking world
 * values convert them into the parent's space and store only local ones.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

// Positive angles follow the right-hand formula around each axis: (0, 90, 0) turns the direction
// (0, 0, 1) into (1, 0, 0).
glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);  // z first, then x, then y
}

namespace {
// Maps an angle into 0 to just under 360: -90 becomes 270 and 450 becomes 90. fmod keeps the sign,
// hence the added turn; values a hair below 360 snap to 0, so rounding noise around zero does not
// read as a full turn.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9999f) d = 0.0f;
    return d;
}
}  // namespace

// Returns one angle triple for the rotation, not necessarily the one it was built from: (120, 0,
// 0) comes back as (60, 180, 180), because asin limits x to a quarter turn either way.
glm::vec3 QuatToEuler(const glm::quat& q) {
    // M = Ry * Rx * Rz; glm matrices are column-major, so M[row][col] is m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto M = [&m](int row, int col) { return m[col][row]; };
    // M(1, 2) is -sin(x). Rounding can push it slightly past 1, where asin would give NaN.
    const float sx = std::clamp(-M(1, 2), -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(M(0, 2), M(2, 2));
        z = std::atan2(M(1, 0), M(1, 1));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and only their
        // combination is known. It all goes into y: (90, 50, 20) reads back as (90, 30, 0).
        y = std::atan2(-M(2, 0), M(0, 0));
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform::~Transform() = default;

std::shared_ptr<const void> Transform::lifetime() const {
    return owner_->lifetime();
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    AssignLocalRotation(EulerToQuat(degrees));
}

// Expects a unit quaternion and does not normalize it. Assigning the identical rotation leaves the
// caches of the whole subtree valid.
void Transform::AssignLocalRotation(const glm::quat& normalized) {
    if (normalized == localRotation_) return;
    localRotation_ = normalized;
    MarkStale();
}

void Transform::MarkStale() {
    // Stopping here is sound because a descendant can refresh a value only by refreshing the same
    // one in its parent, which clears a bit there. All bits set thus means nothing below is fresh.
    if (stale_ == kAllStale) return;
    stale_ = kAllStale;
    // Children that computed nothing since the last time are stale already: skip touching them.
    if (!childRead_) return;
    childRead_ = false;
    for (Transform* child : children_)
        if (child->stale_ != kAllStale) child->MarkStale();
}

const glm::mat4& Transform::World() const {
    if (stale_ & kMatrixStale) {
        // Read from right to left: scale, then rotate, then move. With scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                                glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        // Setting childRead_ on the parent makes its next MarkStale come down to this child;
        // without it the matrix cached here would outlive a move of the parent.
        if (parent_) {
            world_ = parent_->World() * local;
            parent_->childRead_ = true;
        } else {
            world_ = local;
        }
        stale_ &= ~kMatrixStale;
    }
    return world_;
}

const glm::mat4& Transform::WorldInverse() const {
    if (stale_ & kInverseStale) {
        worldInverse_ = glm::inverse(World());
        stale_ &= ~kInverseStale;
    }
    return worldInverse_;
}

const glm::quat& Transform::WorldRotation() const {
    if (stale_ & kRotationStale) {
        if (parent_) {
            // Normalizing at each level keeps rounding errors from building up along a deep chain.
            worldRotation_ = glm::normalize(parent_->WorldRotation() * localRotation_);
            parent_->childRead_ = true;
        } else {
            worldRotation_ = localRotation_;
        }
        stale_ &= ~kRotationStale;
    }
    return worldRotation_;
}

// Multiplies the scales per axis and ignores rotation, so for a rotated child of an unevenly
// scaled parent it only approximates what World() does.
const glm::vec3& Transform::WorldScale() const {
    if (stale_ & kScaleStale) {
        if (parent_) {
            worldScale_ = parent_->WorldScale() * localScale_;
            parent_->childRead_ = true;
        } else {
            worldScale_ = localScale_;
        }
        stale_ &= ~kScaleStale;
    }
    return worldScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(World() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldInverse() * glm::vec4(world, 1.0f));
}

// Needs just the parent's matrix, so asking for a position does not build this object's own.
glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// With a parent at (10, 0, 0) scaled by 2, the world position (14, 0, 0) is stored as local (2, 0,
// 0).
void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    return WorldRotation();
}

void Transform::SetRotation(const glm::quat& world) {
    // Takes the parent's turn off from the left: under a parent turned 90 degrees about y, a world
    // turn of 120 is stored as 30.
    AssignLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->WorldRotation()) * world)
                                : glm::normalize(world));
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
    return WorldScale();
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    // A delta on the right turns about the object's own axes, one on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    // Normalizing a zero axis would give NaN, which would then spread to every child; such a call
    // does nothing.
    if (glm::length(axis) < 1e-8f) return;
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-8f) return;
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the point as well as the object itself: (0, 0, 2) turned 90 degrees
    // about y around the origin arrives at (2, 0, 0).
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

// Turns the local z axis towards the target and y as near to worldUp as that allows. A target at
// the object's own position leaves the rotation alone.
void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 from = position();
    glm::vec3 forward = target - from;
    if (glm::length(forward) < 1e-6f) return;
    forward = glm::normalize(forward);
    glm::vec3 up = glm::length(worldUp) > 1e-6f ? glm::normalize(worldUp) : glm::vec3(0, 1, 0);
    // An up vector almost parallel to the view would make the cross product below vanish. Looking
    // straight down with up (0, 1, 0) therefore uses (0, 0, 1), which gives right (1, 0, 0).
    if (std::abs(glm::dot(forward, up)) > 0.9999f)
        up = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Counts the departure on the old parent and all its ancestors, so it has to run before
    // parent_ is cleared.
    for (Transform* t = parent_; t; t = t->parent_) ++t->departuresBelow_;
    parent_ = nullptr;
    MarkStale();
}

// Without worldPositionStays the local values stay as they are, so the object moves along into the
// new parent's space. The child goes to the end of the new parent's list.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;

    // Taken while the old parent is still attached, since these values come from its chain.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // DetachFromParent returns early for a root, so its caches and those below it are marked here.
    MarkStale();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 2 under a parent scaled by 4 becomes 0.5. On an axis where the parent's
        // scale is 0, the world scale is kept instead of dividing.
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    // Comes last because it can run component steps, which should find the new parent and the
    // final pose.
    owner_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// A root reports 0, the same as a first child.
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Follows names separated by slashes, one level of direct children per name. Empty parts are
// skipped, so "a//b" equals "a/b" and an empty path returns this transform. The first child with a
// matching name is taken without going back: if two are called "arm" and only the second has a
// "hand", "arm/hand" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
