/*
 * Update runs four wall probes in turn and converts the answers into the flags and small position
 * pushes that steer the sibling BallBehavior. The probes all go through Probe, which overwrites
 * the shared ray, hit and longer fields, so these describe only the latest cast. Pushes are
 * applied between probes, so a later side is tested from wherever an earlier push left the ball.
 */
#include "game/balls/BallControll.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/balls/BallBehavior.h"

namespace game {

void BallControll::OnEnable() {
    _ballBehavior = gameObject().GetComponent<BallBehavior>();
    longer = 0.0f;
}

bool BallControll::Probe(const glm::vec3& direction, float maxDistance) {
    ray = engine::Ray(transform().position(), direction);
    longer = maxDistance;
    // The ray starts inside the ball's own collider, which the cast does not report.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, longer)) return false;
    // Only the reported hit counts, so a non-wall object in front of a wall leaves that side open.
    // A hit without an object gets -1, which matches neither wall layer.
    const int layer = hit.gameObject ? hit.gameObject->layer() : -1;
    return layer == kWallLayerA || layer == kWallLayerB;
}

bool BallControll::DetectedRight() {
    // At scale 0.2 the ray reaches 0.7 units, at scale 1 it reaches 1.5.
    return Probe(dirRight, transform().localScale().x + 0.5f);
}
bool BallControll::DetectedLeft() {
    return Probe(dirLeft, transform().localScale().x + 0.5f);
}
bool BallControll::DetectedDown() {
    return Probe(dirBack, transform().localScale().x + 1.0f);
}

bool BallControll::DetectedForward() {
    const bool blocked = Probe(dirForward, transform().localScale().z + 1.0f);
    // The reach (to the hit, or the whole probe when nothing is hit), a debug line every cast.
    char reach[48];
    std::snprintf(reach, sizeof reach, "forward probe reach %g", longer);
    engine::Log::Debug("balls", reach);
    return blocked;
}

void BallControll::Update() {
    if (!_ballBehavior) return;
    const float step = kPushSpeed * engine::GameTime().deltaTime();
    if (DetectedRight()) {
        _ballBehavior->isColliderRight = true;
        // Between two walls neither push happens, yet both flags are set, which is what halts the
        // growth.
        if (!DetectedLeft()) {
            transform().SetPosition(transform().position() - step * transform().right());
            // The push moves the ball while the pointer may be still, so the offset is taken again
            // to match the new position.
            _ballBehavior->GetOffSet();
        }
    } else {
        _ballBehavior->isColliderRight = false;
    }
    if (DetectedLeft()) {
        _ballBehavior->isColliderLeft = true;
        if (!DetectedRight()) {
            transform().SetPosition(transform().position() + step * transform().right());
            _ballBehavior->GetOffSet();
        }
    } else {
        _ballBehavior->isColliderLeft = false;
    }
    if (DetectedDown()) {
        if (!DetectedForward()) {
            transform().SetPosition(transform().position() + step * transform().forward());
            _ballBehavior->GetOffSet();
        }
        // Cleared even when a wall in front prevents the push.
        _ballBehavior->upMove2 = false;
    } else {
        _ballBehavior->upMove2 = true;
    }
    if (DetectedForward()) {
        if (!DetectedDown()) {
            transform().SetPosition(transform().position() - step * transform().forward());
            _ballBehavior->GetOffSet();
        }
        _ballBehavior->upMove = false;
    } else {
        _ballBehavior->upMove = true;
    }
}

}  // namespace game
