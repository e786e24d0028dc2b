#include "tools/contentcheck/HandOverRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/balls/AddPointNumber.h"
#include "game/core/LevelItem.h"
#include "game/crowd/Targe.h"
#include "game/crowd/TrapBehavior.h"
#include "game/crowd/TrapTwo.h"
#include "game/crowd/obstacleRotate4.h"
#include "game/crowd/obstacleRotation.h"
#include "tools/contentcheck/Pointers.h"

namespace tools {

namespace {

constexpr int kHazardLayer = 10;
constexpr float kWalkSpeed = 4.0f;     // people walk at this speed, also between stages
constexpr float kPersonRadius = 0.5f;  // and reach this far ahead of where they stand
constexpr float kCreepFrame = 1.0f / 60.0f;

std::string Str(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v * 100.0f) / 100.0f);
    return text;
}

// The stretch of z a hazard can cover while it moves: a spinning one sweeps a disc about its axis, one
// that circles a pivot sweeps a disc about the pivot, and a bouncing one flies between the nearest solid
// pieces in front of and behind it at its height (a trap's rails).
std::pair<float, float> Sweep(const engine::Collider& hazard, const std::vector<engine::Collider*>& solids) {
    const engine::Bounds b = hazard.bounds();
    const engine::SceneObject* turning = nullptr;
    for (const engine::Transform* t = &hazard.transform(); t && !turning; t = t->parent()) {
        const engine::SceneObject& o = t->gameObject();
        if (o.GetComponent<game::obstacleRotation>() || o.GetComponent<game::obstacleRotate4>())
            turning = &o;
        else if (o.GetComponent<game::TrapTwo>() && t->parent())
            turning = &t->parent()->gameObject();
    }
    if (turning) {
        const glm::vec3 c = turning->transform().position();
        float reach = 0.0f;
        for (const float x : {b.min.x, b.max.x})
            for (const float z : {b.min.z, b.max.z}) reach = std::max(reach, std::hypot(x - c.x, z - c.z));
        return {c.z - reach, c.z + reach};
    }
    if (hazard.gameObject().GetComponent<game::TrapBehavior>()) {
        float behind = -1e9f, ahead = 1e9f;
        for (const engine::Collider* s : solids) {
            const engine::Bounds o = s->bounds();
            const bool level = o.max.y >= b.min.y && o.min.y <= b.max.y;
            const bool across = o.min.x <= b.center.x && o.max.x >= b.center.x;
            if (!level || !across) continue;
            if (o.max.z <= b.min.z) behind = std::max(behind, o.max.z);
            if (o.min.z >= b.max.z) ahead = std::min(ahead, o.min.z);
        }
        return {behind > -1e9f ? behind : b.min.z, ahead < 1e9f ? ahead : b.max.z};
    }
    return {b.min.z, b.max.z};
}

}  // namespace

void CheckHandOver(engine::SceneObject& root, const std::string& file, const nlohmann::json& json,
                   engine::ContentErrors& errors) {
    if (!root.GetComponent<game::LevelItem>()) return;
    const Pointers at(json, root);
    std::vector<game::Targe*> targets = root.GetComponentsInChildren<game::Targe>(true);
    std::sort(targets.begin(), targets.end(), [](game::Targe* a, game::Targe* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    const std::vector<game::AddPointNumber*> gates = root.GetComponentsInChildren<game::AddPointNumber>(true);
    std::vector<engine::Collider*> hazards, solids;
    for (engine::Collider* c : root.GetComponentsInChildren<engine::Collider>(true)) {
        if (c->isTrigger()) continue;
        (c->gameObject().layer() == kHazardLayer ? hazards : solids).push_back(c);
    }

    for (size_t i = 0; i < targets.size(); ++i) {
        const game::Targe& target = *targets[i];
        // At the clear the crowd stands behind its target, which has crept at most one step a person it
        // needed (see the creep rule), and never past its move gate, which stops its drive.
        const engine::Collider* own = target.gameObject().GetComponent<engine::Collider>();
        const glm::vec3 p = target.transform().position();
        const engine::Bounds tb = own ? own->bounds() : engine::Bounds::FromMinMax(p, p);
        const float creep = static_cast<float>(target.needPeopleNumber()) *
                            (game::Targe::kCreepPerArrival + kCreepFrame) * game::Targe::kCreepSpeed;
        float front = tb.max.z + creep;
        for (const game::AddPointNumber* gate : gates) {
            const engine::Collider* g = gate->gameObject().GetComponent<engine::Collider>();
            if (g && g->bounds().min.z > tb.min.z) front = std::min(front, g->bounds().max.z);
        }
        const float reach = front + kWalkSpeed * game::Targe::kInputBackSeconds + kPersonRadius;
        const float next = i + 1 < targets.size() ? targets[i + 1]->transform().position().z : 1e9f;
        for (const engine::Collider* hazard : hazards) {
            const auto [from, to] = Sweep(*hazard, solids);
            if (from <= tb.max.z || from >= next || from >= reach) continue;
            errors.Add(file, at.Of(hazard->gameObject()),
                       "expected the hazards after target '" + target.gameObject().name() +
                           "' beyond the reach of the crowd that walks on from it while input is off (" +
                           Str(game::Targe::kInputBackSeconds) + " s at " + Str(kWalkSpeed) +
                           " units a second from z " + Str(front) + ": z " + Str(reach) + "); hazard '" +
                           hazard->gameObject().name() + "' reaches back to z " + Str(from));
        }
    }
}

}  // namespace tools
