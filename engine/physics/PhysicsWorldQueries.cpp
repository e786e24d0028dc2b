// Queries: rays against every collider, Bullet's objects through its broadphase and the crowd's members
// by their bounding spheres.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

namespace {

// Casts a ray in two stages: a cheap pass gathers candidates, then the exact shape test decides.
// RayCandidates collects objects from Bullet's broadphase, while crowd members are filtered by a
// bounding sphere. Both routes end in the same lambda, which takes poses from the Transforms and
// appends hits. RaycastAll sorts these by distance, and Raycast relies on that order to return the
// nearest. Candidate and hit buffers belong to the world and are reused, so casts on one world
// must not overlap.
struct RayCandidates : btBroadphaseRayCallback {
    RayCandidates(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& out)
        : found(out) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge finite inverse, which avoids dividing by zero on
            // axis-aligned rays.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& found;
};

}  // namespace

void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, QueryTriggers triggers,
                              std::vector<RaycastHit>& out) {
    out.clear();
    Impl& m = *impl_;
    // The negated comparison also turns away NaN; `out` is already empty by then.
    if (ray.direction == glm::vec3(0.0f) || !(maxDistance >= 0.0f)) return;
    m.Sync();
    // An infinite reach would give an end point with infinities, or NaN where a direction
    // component is 0.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    std::vector<const btCollisionObject*>& candidates = m.rayCandidates;
    candidates.clear();
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(reach));
    RayCandidates cb(from, to, candidates);
    m.broadphase->rayTest(from, to, cb);

    auto test = [&](ColliderProxy* c) {
        if (!c || !c->collider) return;
        if (c->trigger && triggers == QueryTriggers::Ignore) return;
        Collider& col = *c->collider;
        const WorldPose pose = PoseOf(col.transform());
        const ScaledShape s = col.Scaled(pose.scale);
        RaycastHit h;
        if (!RayEnters(s, pose.position + pose.rotation * s.offset, pose.rotation, ray.origin, ray.direction,
                       reach, h.distance, h.normal))
            return;
        h.point = ray.GetPoint(h.distance);
        h.collider = &col;
        h.rigidbody = c->body ? c->body->rb : nullptr;
        h.gameObject = &col.gameObject();
        h.transform = &col.transform();
        out.push_back(h);
    };
    // Crowd members are not in Bullet's broadphase: each one whose bounding sphere the ray passes is tested.
    for (size_t i = 0; i < m.store.size(); ++i) {
        const CrowdMember& member = m.store.shapes[i];
        const float r = member.radius + member.halfHeight;
        const glm::vec3 w = member.centre - ray.origin;
        const float along = glm::dot(w, ray.direction);
        // Relies on a unit direction. With r = 0.9 and w = (1, 0, 5) along z, the squared miss
        // distance is 26 - 25 = 1, above 0.81, so the member is skipped.
        if (along < -r || along > reach + r || glm::dot(w, w) - along * along > r * r) continue;
        test(m.store.states[i].collider);
    }
    for (const btCollisionObject* o : candidates) {
        if (o->getUserIndex() == kColliderObject) {
            test(static_cast<ColliderProxy*>(o->getUserPointer()));
        } else if (o->getUserIndex() == kBodyObject) {
            // One body can yield several hits, one per solid collider.
            for (ColliderProxy* c : static_cast<BodyProxy*>(o->getUserPointer())->solids) test(c);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// On a miss `hit` keeps its previous contents.
bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, QueryTriggers triggers, RaycastHit& hit) {
    std::vector<RaycastHit>& hits = impl_->rayHits;
    RaycastAll(ray, maxDistance, triggers, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
