#include "game/dev/CourseReader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/crowd/PushBehavior.h"

namespace game {

namespace {
constexpr int kHazardLayer = 10;
constexpr int kPlaySurfaceLayer = 6;
constexpr float kProbeHeight = 0.5f;    // the ball's probes start about this high over the ground
constexpr float kProbeReach = 0.5f;     // a side probe reaches the ball's size + this
constexpr float kMaxHoldPeople = 46;    // five seconds of inflation at the start speed
constexpr float kPersonRadius = 0.35f;  // a person's width, and a little room, around its path
constexpr float kBallMargin = 0.5f;     // room between a held ball and a hazard
constexpr int kRingPoints = 16;         // people released round the ball, sampled
constexpr double kWindowSeconds = 8.0;  // a hazard's sweep is remembered for one to two of these
// While a pusher's barrier is up, a ball pressed in front of the block only adds people waiting at the
// barrier, and one behind it is worth what it sends into the block.
constexpr float kWaitingWorth = 0.1f;
constexpr float kPastPusherWorth = 0.25f;

bool IsWall(const engine::SceneObject* object) {
    return object && (object->layer() == 8 || object->layer() == 11);
}

// Distance from `from` along `direction` to the first wall, looking through anything else.
float WallDistance(const glm::vec3& from, const glm::vec3& direction) {
    constexpr float kFar = 60.0f;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(engine::Ray{from, direction}, kFar))
        if (IsWall(hit.gameObject)) return hit.distance;
    return kFar;
}

}  // namespace

bool HazardArea::Contains(glm::vec2 p, float margin) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin;
}

int CourseReader::PeopleForSize(float size) {
    return static_cast<int>(std::trunc((size - 0.2f) * 3.0f + 1e-4f)) + 1;
}

float CourseReader::SizeForPeople(int people) {
    return 0.2f + static_cast<float>(std::max(people, 1) - 1) / 3.0f + 0.01f;
}

void CourseReader::Reset(engine::SceneObject* level) {
    level_ = level;
    colliders_.clear();
    pushers_.clear();
    areas_.clear();
    if (!level) return;
    for (PushBehavior* pusher : level->GetComponentsInChildren<PushBehavior>(true))
        pushers_.emplace_back(pusher);
    for (engine::Collider* c : level->GetComponentsInChildren<engine::Collider>(true))
        if (c->gameObject().layer() == kHazardLayer && !c->isTrigger()) colliders_.emplace_back(c);
    previous_.clear();
    current_.clear();
    windowStart_ = -1e9;
    Observe(0.0);
}

void CourseReader::Observe(double now) {
    // Two windows of the recent sweep: a hazard that flies off somewhere else is soon forgotten where it
    // was, and a turning one is seen whole (a window is longer than its turn).
    if (now - windowStart_ >= kWindowSeconds) {
        windowStart_ = now;
        previous_ = current_;
        current_.clear();
    }
    current_.resize(colliders_.size());
    areas_.resize(colliders_.size());
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (!colliders_[i]) continue;
        const engine::Bounds b = colliders_[i]->bounds();
        const HazardArea here{{b.min.x, b.min.z}, {b.max.x, b.max.z}};
        HazardArea& a = current_[i];
        a = a.max == a.min && a.max == glm::vec2(0.0f)
                ? here
                : HazardArea{glm::min(a.min, here.min), glm::max(a.max, here.max)};
        areas_[i] = a;
        if (i < previous_.size()) {
            areas_[i].min = glm::min(areas_[i].min, previous_[i].min);
            areas_[i].max = glm::max(areas_[i].max, previous_[i].max);
        }
    }
}

LaneGap CourseReader::GapAt(const glm::vec3& point) {
    const glm::vec3 from{point.x, kProbeHeight, point.z};
    LaneGap gap;
    gap.left = WallDistance(from, {-1, 0, 0});
    gap.right = WallDistance(from, {1, 0, 0});
    gap.middle = point.x + (gap.right - gap.left) * 0.5f;
    gap.maxSize = std::max(0.2f, (gap.left + gap.right) * 0.5f - kProbeReach);
    gap.maxPeople = std::clamp(PeopleForSize(gap.maxSize), 1, static_cast<int>(kMaxHoldPeople));
    return gap;
}

float LaneGap::Drift(float x, float size) const {
    // A side probe that reaches its wall pushes the ball away from it until the probe no longer
    // reaches; when both reach, the ball ends half way between the walls.
    const float reach = size + kProbeReach;
    if (reach >= left && reach >= right) return middle;
    if (reach >= left) return x + (reach - left);
    if (reach >= right) return x - (reach - right);
    return x;
}

bool CourseReader::Clear(glm::vec2 centre, float radius) const {
    if (ignoreHazards_) return true;
    return std::none_of(areas_.begin(), areas_.end(),
                        [&](const HazardArea& a) { return a.Contains(centre, radius + kBallMargin); });
}

float CourseReader::Survival(glm::vec2 centre, float radius, const glm::vec3& endPoint, float targetZ) const {
    // Each person walks in a straight line to the end point; it is safe when no hazard lies on that line
    // before it reaches the target.
    int safe = 0;
    for (int i = 0; i < kRingPoints; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRingPoints;
        glm::vec2 p = centre + radius * glm::vec2(std::cos(a), std::sin(a));
        const glm::vec2 end{endPoint.x, endPoint.z};
        const glm::vec2 step = glm::normalize(end - p) * 0.4f;
        bool hit = false;
        for (int n = 0; !ignoreHazards_ && n < 400 && p.y < targetZ && !hit; ++n, p += step)
            hit = std::any_of(areas_.begin(), areas_.end(),
                              [&](const HazardArea& h) { return h.Contains(p, kPersonRadius); });
        if (!hit) ++safe;
    }
    return static_cast<float>(safe) / kRingPoints;
}

bool CourseReader::ClosedPusher(const engine::Bounds& ground, float targetZ, engine::Bounds& block) const {
    for (const engine::Ref<PushBehavior>& pusher : pushers_) {
        if (!pusher || pusher->needPeople() < 1) continue;
        const engine::Collider* collider = pusher->gameObject().GetComponent<engine::Collider>();
        if (!collider || !collider->enabled()) continue;
        const engine::Bounds b = collider->bounds();
        if (b.min.z > ground.min.z && b.max.z < targetZ) {
            block = b;
            return true;
        }
    }
    return false;
}

float CourseReader::PushShare(glm::vec2 centre, float radius, const glm::vec3& endPoint,
                              const engine::Bounds& block) {
    int pushing = 0;
    for (int i = 0; i < kRingPoints; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRingPoints;
        const glm::vec2 p = centre + radius * glm::vec2(std::cos(a), std::sin(a));
        const glm::vec2 end{endPoint.x, endPoint.z};
        if (p.y >= block.min.z || end.y <= p.y) continue;
        const float x = p.x + (end.x - p.x) * (block.min.z - p.y) / (end.y - p.y);
        if (x > block.min.x + kPersonRadius && x < block.max.x - kPersonRadius) ++pushing;
    }
    return static_cast<float>(pushing) / kRingPoints;
}

std::optional<PressPlan> CourseReader::BestPress(const engine::Bounds& ground, const glm::vec3& endPoint,
                                                 float targetZ, int wanted, const engine::Camera& camera,
                                                 glm::vec2 screenSize) const {
    std::optional<PressPlan> best;
    float bestScore = -1.0f;
    engine::Bounds block;
    const bool pusherClosed = ClosedPusher(ground, targetZ, block);
    constexpr float kStep = 0.5f;
    for (float z = ground.max.z - 0.6f; z > ground.min.z + 0.3f; z -= kStep) {
        for (float x = ground.min.x + 0.4f; x < ground.max.x - 0.3f; x += kStep) {
            const glm::vec3 world{x, ground.max.y, z};
            const glm::vec3 s = camera.WorldToScreenPoint(world);
            // On screen, below the HUD's top bar and above the bottom edge.
            if (s.z <= 0 || s.x < screenSize.x * 0.04f || s.x > screenSize.x * 0.96f ||
                s.y < screenSize.y * 0.14f || s.y > screenSize.y * 0.82f)
                continue;
            // The finger must land on the play surface, not on a wall, an island or a hazard.
            engine::RaycastHit hit;
            const engine::Ray ray = camera.ScreenPointToRay(s);
            if (!engine::Physics::Raycast(ray, hit, 500.0f) || !hit.gameObject ||
                hit.gameObject->layer() != kPlaySurfaceLayer || glm::distance(hit.point, world) > 0.6f)
                continue;
            const LaneGap gap = GapAt(world);
            if (!Clear({x, z}, 0.3f)) continue;
            // The biggest ball the lane allows, then smaller ones that keep clear of the hazards.
            for (int people = std::clamp(wanted, 1, gap.maxPeople); people >= 1;
                 people = std::min(people - 1, people * 3 / 4)) {
                const float size = std::min(gap.maxSize, SizeForPeople(people));
                const glm::vec2 centre{gap.Drift(x, size), z};
                if (!Clear(centre, size * 0.5f)) continue;
                // A ball whose back probe meets a wall is pushed up the lane as it grows: an island just
                // ahead would stop it early.
                if (GapAt({centre.x, ground.max.y, z + size * 0.5f}).maxSize < size) continue;
                const int count = PeopleForSize(size);
                float survival = Survival(centre, size * 0.5f, endPoint, targetZ);
                if (pusherClosed)
                    survival *= centre.y + size * 0.5f < block.min.z
                                    ? kPastPusherWorth + (1.0f - kPastPusherWorth) *
                                                             PushShare(centre, size * 0.5f, endPoint, block)
                                    : kWaitingWorth;
                // Most people safely on their way; then the shorter walk; then the middle of the lane.
                const float score = static_cast<float>(count) * survival + 0.02f * (z - ground.min.z) -
                                    0.01f * std::abs(x - gap.middle);
                if (score > bestScore) {
                    bestScore = score;
                    best = PressPlan{world, {s.x, s.y}, count, survival};
                }
            }
        }
    }
    return best;
}

}  // namespace game
