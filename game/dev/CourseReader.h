#pragma once
// What the built-in player knows about the course in front of it, read from the level's own colliders:
// how wide the lane is at a point (the walls the ball's side probes will meet), where the hazards are
// and where they move to (the area each one has swept since the level was loaded), which pusher blocks
// still hold their barrier up, and from that the press point on a stage's play surface that puts the
// most people safely on their way.
#include <map>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"

namespace engine {
class Camera;
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class PushBehavior;

// A rectangle of the ground plane (x, z) that breaks people and spills held balls.
struct HazardArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Contains(glm::vec2 p, float margin) const;
};

// The lane across a point: the ball drifts to the middle between the walls and grows until its side
// probes (its size + 0.5) reach both.
struct LaneGap {
    float left = 0.0f;     // distance to the wall on the left
    float right = 0.0f;    // and on the right
    float middle = 0.0f;   // x of the point half way between the walls
    float maxSize = 0.0f;  // the ball's size when both side probes meet the walls
    int maxPeople = 1;     // the people a ball of that size holds
    // Where a ball pressed at `x` ends up once it has grown to `size`.
    float Drift(float x, float size) const;
};

struct PressPlan {
    glm::vec3 world{0.0f};  // where to press on the play surface
    glm::vec2 screen{0.0f};
    int people = 1;         // the people the ball should hold
    float survival = 1.0f;  // the share of them expected to reach the target
};

class CourseReader {
public:
    // People a ball of `size` holds: trunc((size - 0.2) * 3) + 1.
    static int PeopleForSize(float size);
    static float SizeForPeople(int people);

    // A new level: forget the hazards of the last one.
    void Reset(engine::SceneObject* level);
    // Grows each hazard's swept area by where it is now (call every frame or every few, with the game
    // time).
    void Observe(double now);
    // With nowhere clear of the hazards, a press anywhere beats no press: plan as if there were none.
    void SetIgnoreHazards(bool ignore) { ignoreHazards_ = ignore; }
    const std::vector<HazardArea>& hazards() const { return areas_; }

    // The lane at a point of the play surface (walls on layers 8 and 11).
    static LaneGap GapAt(const glm::vec3& point);

    // The best press on `ground` for a ball of at most `wanted` people, whose people walk to `endPoint`
    // and must get past `targetZ`; nullopt when no point of the surface is on screen and clear.
    std::optional<PressPlan> BestPress(const engine::Bounds& ground, const glm::vec3& endPoint, float targetZ,
                                       int wanted, const engine::Camera& camera, glm::vec2 screenSize) const;

private:
    float Survival(glm::vec2 centre, float radius, const glm::vec3& endPoint, float targetZ) const;
    bool Clear(glm::vec2 centre, float radius) const;
    // The pusher block between the surface and the target whose barrier is still up (its x range and z
    // in `block`), if any.
    bool ClosedPusher(const engine::Bounds& ground, float targetZ, engine::Bounds& block) const;
    // The share of the people released round `centre` whose walk to `endPoint` runs into `block` from
    // behind.
    static float PushShare(glm::vec2 centre, float radius, const glm::vec3& endPoint,
                           const engine::Bounds& block);

    engine::SceneObject* level_ = nullptr;
    std::vector<engine::Ref<engine::Collider>> colliders_;  // the level's hazard colliders
    std::vector<engine::Ref<PushBehavior>> pushers_;
    std::vector<HazardArea> areas_;               // swept area of each, same order
    std::vector<HazardArea> previous_, current_;  // the two windows of the sweep
    double windowStart_ = -1e9;
    bool ignoreHazards_ = false;
};

}  // namespace game
