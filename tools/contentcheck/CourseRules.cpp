#include "tools/contentcheck/CourseRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/DrawList.h"
#include "engine/render/VirtualCamera.h"
#include "game/balls/AddPointNumber.h"
#include "game/core/LevelItem.h"
#include "game/crowd/BoxReward.h"
#include "game/crowd/DyeDoor.h"
#include "game/crowd/Targe.h"
#include "tools/contentcheck/Pointers.h"

namespace tools {

namespace {

using Json = nlohmann::json;

constexpr int kWallLayer = 8;
constexpr int kHazardLayer = 10;
constexpr float kDriveSpeed = 3.0f;     // a cleared target drives at this speed...
constexpr float kDriveSeconds = 10.0f;  // ...for at most this long
constexpr float kPersonWidth = 0.8f;    // the narrowest way through a row of hazards
// A need's creep is reckoned at the frame time the game is paced at (60 frames a second, as headless
// runs are).
constexpr float kCreepFrame = 1.0f / 60.0f;

std::string Str(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v * 100.0f) / 100.0f);
    return text;
}

template <class T>
std::vector<T*> All(engine::SceneObject& root) {
    std::vector<T*> all = root.GetComponentsInChildren<T>(true);
    std::sort(all.begin(), all.end(),
              [](T* a, T* b) { return a->transform().position().z < b->transform().position().z; });
    return all;
}

float Z(const engine::Component* c) {
    return c->transform().position().z;
}

engine::Bounds BoundsOf(const engine::SceneObject& object) {
    if (const auto* c = object.GetComponent<engine::Collider>()) return c->bounds();
    const glm::vec3 p = object.transform().position();
    return engine::Bounds::FromMinMax(p, p);
}

struct Course {
    engine::SceneObject& root;
    const std::string& file;
    engine::ContentErrors& errors;
    const Pointers& at;
    const game::LevelItem& item;
    std::string itemAt;
    std::vector<game::Targe*> targets;
    std::vector<game::AddPointNumber*> gates;
    std::vector<game::BoxReward*> boxes;
    std::vector<game::DyeDoor*> doors;

    void Error(const std::string& pointer, const std::string& message) { errors.Add(file, pointer, message); }

    void Stages() {
        // A stage ends at each target; the last stretch after the last target is a stage of its own.
        const size_t stages = targets.size() + 1;
        const size_t cameras = item.cameraContainer.size();
        if (cameras != stages + 1)
            Error(itemAt + "/cameraContainer",
                  "expected " + std::to_string(stages + 1) + " cameras (one for each of the " +
                      std::to_string(stages) + " stages, then the overview), got " + std::to_string(cameras));
        const size_t grounds = item.GroundContainer.size();
        if (grounds != stages)
            Error(itemAt + "/GroundContainer",
                  "expected one ground for each of the " + std::to_string(stages) +
                      " stages (the last stretch is one), got " + std::to_string(grounds));
    }

    // The move gate that stops `target`'s drive: the nearest one ahead along its forward axis, across its
    // width and within the drive's reach; null when there is none.
    game::AddPointNumber* GateOf(const game::Targe& target) const {
        const glm::vec3 from = target.transform().position();
        const glm::vec3 way = target.transform().forward();
        const engine::Bounds tb = BoundsOf(target.gameObject());
        game::AddPointNumber* nearest = nullptr;
        float nearestAlong = 0.0f;
        for (game::AddPointNumber* gate : gates) {
            const engine::Bounds gb = BoundsOf(gate->gameObject());
            const float along = glm::dot(gb.center - from, way);
            const bool across = gb.max.x >= tb.min.x && gb.min.x <= tb.max.x;
            if (along > 0 && along <= kDriveSpeed * kDriveSeconds && across &&
                (!nearest || along < nearestAlong)) {
                nearest = gate;
                nearestAlong = along;
            }
        }
        return nearest;
    }

    void GatesAhead() {
        for (game::Targe* target : targets)
            if (!GateOf(*target))
                Error(at.Of(target->gameObject()),
                      "expected a move gate ahead of target '" + target->gameObject().name() + "' within " +
                          Str(kDriveSpeed * kDriveSeconds) + " units of its drive (its moves and its stop)");
    }

    void RewardBox() {
        if (boxes.empty()) {
            Error("",
                  "expected a reward box (BoxReward) after the last stage: only the box completes a level");
            return;
        }
        game::BoxReward* box = boxes.back();
        const std::string boxAt = at.Of(box->gameObject());
        const float lastTarget = targets.empty() ? -1e9f : Z(targets.back());
        if (Z(box) <= lastTarget) {
            Error(boxAt, "expected the reward box beyond the last target (z " + Str(lastTarget) +
                             "), got z " + Str(Z(box)));
            return;
        }
        const bool dyed = std::any_of(doors.begin(), doors.end(),
                                      [&](game::DyeDoor* d) { return Z(d) > lastTarget && Z(d) < Z(box); });
        if (!dyed)
            Error(
                boxAt,
                "expected a dye door between the last target and the reward box: the box counts only people "
                "dyed there");
        // The box stands on the lane, and people walk straight to the last target point: into the box.
        const engine::Bounds b = BoundsOf(box->gameObject());
        if (const engine::Collider* lane =
                item.GroundContainer.empty() ? nullptr : item.GroundContainer.back()) {
            const engine::Bounds l = lane->bounds();
            if (b.center.x < l.min.x || b.center.x > l.max.x)
                Error(boxAt, "expected the reward box on the lane (x " + Str(l.min.x) + " to " +
                                 Str(l.max.x) + "), got x " + Str(b.center.x));
        }
        if (!item.targeContainer.empty() && item.targeContainer.back()) {
            const std::string endAt =
                itemAt + "/targeContainer/" + std::to_string(item.targeContainer.size() - 1);
            const glm::vec3 end = item.targeContainer.back()->position();
            if (end.z <= b.min.z)
                Error(endAt, "expected the last target point beyond the reward box's front (z " +
                                 Str(b.min.z) + ") so people walk into the box, got z " + Str(end.z));
            else if (end.x < b.min.x || end.x > b.max.x)
                Error(endAt, "expected the last target point within the reward box's width (x " +
                                 Str(b.min.x) + " to " + Str(b.max.x) +
                                 ") so people walk into the box, got x " + Str(end.x));
        }
    }

    void Needs() {
        // People carry on from stage to stage, so a target can count everybody the balls so far released.
        // Wide enough that no moves and gates the fields can hold overflow it, times the people a ball.
        int64_t moves = item.pointNumber;
        for (size_t i = 0; i < targets.size(); ++i) {
            game::Targe* target = targets[i];
            const int need = target->needPeopleNumber();
            const std::string needAt = at.Field(target->gameObject(), "Targe", "needPeopleNumber");
            if (need < 1)
                Error(needAt, "expected at least one person needed, got " + std::to_string(need));
            else if (need > moves * int64_t{kMostPeoplePerBall})
                Error(needAt, "expected a need the moves can meet: " + std::to_string(moves) +
                                  " moves release at most " +
                                  std::to_string(moves * int64_t{kMostPeoplePerBall}) + " people, got " +
                                  std::to_string(need));
            else
                FitsItsGate(*target, need, needAt);
            // The gate this target drives into grants the next stage's moves.
            for (game::AddPointNumber* gate : gates)
                if (Z(gate) > Z(target) && (i + 1 == targets.size() || Z(gate) < Z(targets[i + 1])))
                    moves += gate->AddNumber();
        }
    }

    // While it waits, each arrival lets a target creep on at its creep speed for a tenth of a second
    // more. A gate only stops a driving target, so a target that creeps past its gate before it is full
    // is never stopped, grants no moves and the level stalls. The worst case, with a margin: every
    // arrival finds the target at rest and moves it a frame more besides (in a crowd many arrive in one
    // frame and add just the tenth), and a target short of the gate's trigger stays short of it, though
    // the trigger would still catch it reaching in.
    void FitsItsGate(const game::Targe& target, int need, const std::string& needAt) {
        const game::AddPointNumber* gate = GateOf(target);
        if (!gate) return;  // GatesAhead reports it
        const glm::vec3 way = target.transform().forward();
        const auto reach = [&](const engine::Bounds& b) {  // half the box's depth along the way
            return glm::dot(glm::abs(way), b.size * 0.5f);
        };
        const engine::Bounds tb = BoundsOf(target.gameObject());
        const engine::Bounds gb = BoundsOf(gate->gameObject());
        // A target that already stands in the trigger is caught when its drive starts, unless it has
        // crept out of the far side by then.
        const float apart = glm::dot(gb.center - tb.center, way);
        const float ahead = apart - reach(gb) - reach(tb);
        const float room = ahead >= 0 ? ahead : apart + reach(gb) + reach(tb);
        const float perArrival = (game::Targe::kCreepPerArrival + kCreepFrame) * game::Targe::kCreepSpeed;
        // The first frame, and any creep the level file sets, come on top.
        const float preset = (std::max(target.moveTimer, 0.0f) + kCreepFrame) * game::Targe::kCreepSpeed;
        const float creep = static_cast<float>(need) * perArrival + preset;
        if (creep <= room) return;
        const int most = std::max(0, static_cast<int>((room - preset) / perArrival));
        Error(needAt, "expected a need that target '" + target.gameObject().name() +
                          "' takes in before it creeps beyond the reach of its move gate '" +
                          gate->gameObject().name() + "' (" + Str(room) + " units of room): at most " +
                          std::to_string(most) + " people, got " + std::to_string(need) +
                          ", which may creep it " + Str(creep) + " units");
    }

    void Hazards() {
        // Hazards, and the walls and islands that stand in the lane beside them. A slanted wall's box
        // would close more of the width than the wall does, so only square-set walls count.
        std::vector<engine::Collider*> hazards, walls;
        for (engine::Collider* c : root.GetComponentsInChildren<engine::Collider>(true)) {
            if (c->isTrigger()) continue;
            const int layer = c->gameObject().layer();
            const glm::vec3 forward = c->transform().forward();
            const bool square = std::abs(forward.x) < 1e-3f || std::abs(forward.z) < 1e-3f;
            if (layer == kHazardLayer) hazards.push_back(c);
            if (layer == kWallLayer && square) walls.push_back(c);
        }
        for (engine::Collider* hazard : hazards) {
            const engine::Bounds h = hazard->bounds();
            // The lane at the hazard: the play surface under it.
            const engine::Collider* ground = nullptr;
            for (engine::Collider* g : item.GroundContainer)
                if (g && g->bounds().min.z <= h.center.z && g->bounds().max.z >= h.center.z) ground = g;
            if (!ground) continue;
            const engine::Bounds lane = ground->bounds();
            // Every hazard overlapping this one along the lane closes its part of the width, and so does
            // every wall beside it all along.
            std::vector<std::pair<float, float>> closed;
            for (engine::Collider* other : hazards) {
                const engine::Bounds o = other->bounds();
                if (o.max.z >= h.min.z && o.min.z <= h.max.z) closed.emplace_back(o.min.x, o.max.x);
            }
            for (engine::Collider* wall : walls) {
                const engine::Bounds w = wall->bounds();
                if (w.min.z <= h.min.z && w.max.z >= h.max.z) closed.emplace_back(w.min.x, w.max.x);
            }
            std::sort(closed.begin(), closed.end());
            float open = 0.0f;
            float x = lane.min.x;
            for (const auto& [a, b] : closed) {  // what stands beyond the lane's edges closes nothing
                open = std::max(open, std::min(a, lane.max.x) - x);
                x = std::max(x, b);
            }
            open = std::max(open, lane.max.x - x);
            if (open < kPersonWidth)
                Error(at.Of(hazard->gameObject()), "expected hazards to leave a way through the lane (" +
                                                       Str(kPersonWidth) + " wide); at z " + Str(h.center.z) +
                                                       " the widest gap is " + Str(std::max(open, 0.0f)));
        }
    }

    void Overview() {
        // The overview, shown while the level loads, takes in the whole course: from the near end of the
        // first stage's ground to the reward box.
        if (item.cameraContainer.empty() || item.GroundContainer.empty() || boxes.empty()) return;
        engine::SceneObject* camera = item.cameraContainer.back();
        const engine::Collider* first = item.GroundContainer.front();
        if (!camera || !first || !camera->GetComponent<engine::VirtualCamera>()) return;
        const glm::mat4 project = RestView(*camera);
        const engine::Bounds start = first->bounds();
        const std::pair<std::string, glm::vec3> ends[] = {
            {"the near end of '" + first->gameObject().name() + "'",
             {start.center.x, start.max.y, start.min.z}},
            {"the reward box", BoundsOf(boxes.back()->gameObject()).center}};
        for (const auto& [what, point] : ends) {
            const glm::vec4 clip = project * glm::vec4(point, 1.0f);
            const bool seen = clip.w > 0 && std::abs(clip.x / clip.w) <= 1 && std::abs(clip.y / clip.w) <= 1;
            if (!seen)
                Error(itemAt + "/cameraContainer/" + std::to_string(item.cameraContainer.size() - 1),
                      "expected the last camera, the overview '" + camera->name() +
                          "', to show the whole course at 1080x1920; " + what + " is off the screen");
        }
    }

    // The camera's view and projection at its own pose on the reference phone screen.
    static glm::mat4 RestView(const engine::SceneObject& camera) {
        engine::CameraDesc desc;
        desc.position = camera.transform().position();
        desc.rotation = camera.transform().rotation();
        desc.fovY = camera.GetComponent<engine::VirtualCamera>()->fieldOfView;
        return engine::ProjectionMatrix(desc, HudBands::kWidth / HudBands::kHeight) *
               engine::ViewMatrix(desc);
    }
};

}  // namespace

void CheckCourse(engine::SceneObject& root, const std::string& file, const Json& json,
                 engine::ContentErrors& errors) {
    const auto* item = root.GetComponent<game::LevelItem>();
    if (!item) return;
    const Pointers at(json, root);
    Course course{root,
                  file,
                  errors,
                  at,
                  *item,
                  at.Component(root, "LevelItem"),
                  All<game::Targe>(root),
                  All<game::AddPointNumber>(root),
                  All<game::BoxReward>(root),
                  All<game::DyeDoor>(root)};
    course.Stages();
    course.Overview();
    course.GatesAhead();
    course.RewardBox();
    course.Needs();
    course.Hazards();
}

}  // namespace tools
