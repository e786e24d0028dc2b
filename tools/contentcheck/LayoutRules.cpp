/*
 * Measures where the HUD's pieces sit on each screen, then projects a level's labels onto the same
 * screens to find those that fall under a piece that shows. MeasureHud builds the UI canvas for a
 * moment, reads pixel rectangles and destroys it, so its result holds plain values that
 * CheckLayout can use afterwards. CheckLayout turns the level's cameras into poses, estimates a
 * pixel rectangle for a label in each pose and compares it with the pieces. Both sides count y
 * from the bottom edge; only the message flips it.
 */
#include "tools/contentcheck/LayoutRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "game/core/LevelItem.h"
#include "game/crowd/Targe.h"
#include "game/world/CrowdFollowCamera.h"
#include "tools/contentcheck/Pointers.h"

namespace tools {

namespace {

constexpr const char* kCanvas = "templates/ui/Canvas_UIManager.json";
constexpr int kScreens[][2] = {{540, 960}, {1080, 1920}, {1200, 1600}};
constexpr float kBlendSamples[] = {0.25f, 0.5f, 0.75f};
constexpr float kTextWidthPerChar = 0.62f;  // a bold digit's advance, as a share of the em

struct PieceAt {
    const char* path;  // under the canvas
    HudPiece::Shows shows;
};
// The paths have to match the canvas template: MeasureHud looks each one up and leaves out a piece
// it does not find, without an error.
const PieceAt kPieces[] = {
    {"StartPanel/setBakground", HudPiece::Shows::Always},
    {"StartPanel/MoneyBackGround", HudPiece::Shows::Always},
    {"StartPanel/LevelBackground", HudPiece::Shows::Always},
    {"StartPanel/Move", HudPiece::Shows::Always},
    {"StartPanel/LevelUp/MovesUp", HudPiece::Shows::AtTheStartGate},
    {"StartPanel/LevelUp/SpeedUp", HudPiece::Shows::AtTheStartGate},
    {"StartPanel/LevelUp/IncomeUp", HudPiece::Shows::AtTheStartGate},
    {"StartPanel/StartIncon", HudPiece::Shows::AtTheStartGate},
    {"StartPanel/StartIncon/Hint", HudPiece::Shows::AtTheStartGate},
    {"StartPanel/MovesBanner", HudPiece::Shows::ThroughAHandOver},
    {"StartPanel/GetReady/Label", HudPiece::Shows::ThroughAHandOver},
};

std::string Str(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v));
    return text;
}

struct Pose {
    std::string what;  // "camera 'Stage0'", "the intro's blend (50%)", ...
    glm::vec3 position;
    glm::quat rotation;
    float fov;
    bool startGate;  // the upgrade cards and the start hint show
    bool handOver;   // the moves banner and "GET READY" show
};

// The camera must carry a VirtualCamera; CheckLayout makes sure of that for the whole container
// before its first call.
Pose PoseOf(const engine::SceneObject& camera, bool startGate = false, bool handOver = false) {
    return {"camera '" + camera.name() + "'",
            camera.transform().position(),
            camera.transform().rotation(),
            camera.GetComponent<engine::VirtualCamera>()->fieldOfView,
            startGate,
            handOver};
}

// The position moves in a straight line, the rotation by slerp and the field of view linearly:
// from 60 to 40 at t = 0.25 gives 55. The start gate is off in a blended pose, and the hand-over
// flag comes from `b`.
Pose Between(const Pose& a, const Pose& b, float t, const std::string& what) {
    return {what + " (" + Str(t * 100) + "%)",
            glm::mix(a.position, b.position, t),
            glm::slerp(a.rotation, b.rotation, t),
            a.fov + (b.fov - a.fov) * t,
            false,
            b.handOver};
}

}  // namespace

std::vector<HudScreen> MeasureHud(engine::Content& content, engine::Scene& scene) {
    std::vector<HudScreen> screens;
    // These errors stay local and are dropped on return; the caller sees a failed load or build
    // only as an empty list.
    engine::ContentErrors errors;
    const auto* tmpl = content.assets().Load<engine::Template>(kCanvas, errors);
    if (!tmpl) return screens;
    engine::SceneObject* root = content.BuildSuspended(scene, *tmpl, nullptr, errors);
    if (!root) return screens;
    auto* canvas = root->GetComponent<engine::Canvas>();
    // The upgrade cards are measured where they slide in to.
    if (engine::Transform* row = root->transform().Find("StartPanel/LevelUp"))
        if (auto* rect = dynamic_cast<engine::RectTransform*>(row))
            rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
    for (const auto& size : kScreens) {
        HudScreen screen{size[0], size[1], {}};
        if (canvas) {
            // The canvas is refreshed for this screen before any rectangle is read, so the pieces
            // belong to this size and not to the one before.
            canvas->Refresh(size[0], size[1]);
            for (const PieceAt& piece : kPieces) {
                engine::Transform* t = root->transform().Find(piece.path);
                auto* rect = t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
                if (!rect) continue;
                const engine::Rect r = canvas->PixelRect(*rect);
                screen.pieces.push_back(
                    {t->gameObject().name(), piece.shows, r.x, r.y, r.x + r.width, r.y + r.height});
            }
        }
        screens.push_back(std::move(screen));
    }
    // The canvas must not stay behind in the caller's scene once it is measured.
    engine::Destroy(root);
    scene.RemoveDestroyed();
    return screens;
}

void CheckLayout(engine::SceneObject& root, const std::string& file, const nlohmann::json& json,
                 const std::vector<HudScreen>& hud, engine::ContentErrors& errors) {
    const auto* item = root.GetComponent<game::LevelItem>();
    if (!item || item->cameraContainer.size() < 2 || hud.empty()) return;
    for (const engine::SceneObject* camera : item->cameraContainer)
        if (!camera || !camera->GetComponent<engine::VirtualCamera>()) return;  // the level rules report it
    const Pointers at(json, root);

    // The views, in the order a player meets them.
    std::vector<Pose> poses;
    const auto& cameras = item->cameraContainer;
    // The last camera is the overview and those before it are the stages: four entries give stages
    // 0 to 2 and the overview at 3. The size check above keeps at least one stage.
    const size_t stages = cameras.size() - 1;
    const Pose overview = PoseOf(*cameras.back());
    poses.push_back(overview);
    // The blends between the views are not held to the rule: labels of the next stage sweep in from
    // the top of the screen, under the pills, whatever the framing.
    for (size_t i = 0; i < stages; ++i) {
        // The first stage is where the start gate shows and the later ones are entered through a
        // hand-over, so a resting pose carries exactly one of the two flags.
        Pose rest = PoseOf(*cameras[i], i == 0, i > 0);
        poses.push_back(rest);
        if (const auto* follow = cameras[i]->GetComponent<game::CrowdFollowCamera>()) {
            // The follow camera's end pose, in its parent's space as the camera moves in it.
            const engine::Transform* parent = cameras[i]->transform().parent();
            // The other poses are in world space, so the end pose is brought there too; without a
            // parent its values are used as they stand.
            const glm::vec3 end = parent ? parent->TransformPoint(follow->endPosition) : follow->endPosition;
            const glm::quat endRotation = (parent ? parent->rotation() : glm::quat(1, 0, 0, 0)) *
                                          engine::EulerToQuat(follow->endRotation);
            // The field of view stays that of the resting camera. Four poses follow the resting
            // one, at 25, 50 and 75% and at the end, and in them only the pieces that always show
            // count.
            Pose last{"", end, endRotation, rest.fov, false, false};
            rest.handOver = false;
            for (const float t : kBlendSamples) poses.push_back(Between(rest, last, t, "the follow camera"));
            last.what = "the follow camera's end";
            poses.push_back(last);
        }
    }

    std::vector<engine::TextMesh*> labels = root.GetComponentsInChildren<engine::TextMesh>(true);
    std::set<std::string> reported;  // one line per label: the first piece it hides under, in the first view
    for (const HudScreen& screen : hud) {
        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        for (const Pose& pose : poses) {
            engine::CameraDesc desc;
            desc.position = pose.position;
            desc.rotation = pose.rotation;
            desc.fovY = pose.fov;
            const glm::mat4 project = engine::ProjectionMatrix(desc, w / h) * engine::ViewMatrix(desc);
            // The camera's own axes in world space: a label is measured as if it faced the camera,
            // whatever its own rotation.
            const glm::vec3 up = pose.rotation * glm::vec3(0, 1, 0);
            const glm::vec3 right = pose.rotation * glm::vec3(1, 0, 0);
            for (const engine::TextMesh* label : labels) {
                if (label->text.empty()) continue;
                const glm::vec3 p = label->transform().position();
                // Half the estimated width in world units: a label of size 2 with two characters
                // gets 2 * 0.62 * 2 * 0.5 = 1.24.
                const float halfW =
                    label->size * kTextWidthPerChar * static_cast<float>(label->text.size()) * 0.5f;
                const glm::vec4 c = project * glm::vec4(p, 1.0f);
                const glm::vec4 t = project * glm::vec4(p + up * (label->size * 0.5f), 1.0f);
                const glm::vec4 r = project * glm::vec4(p + right * halfW, 1.0f);
                // A point with w at or below zero is not in front of the camera, and dividing by w
                // would mirror it or have no result.
                if (c.w <= 0 || t.w <= 0 || r.w <= 0) continue;
                // From -1..1 to pixels: x = 0.5 on a screen 1080 wide lands at (0.5 + 1) * 0.5 *
                // 1080 = 810. The half sizes below are differences, so the + 1 drops out.
                const glm::vec2 centre{(c.x / c.w + 1) * 0.5f * w, (c.y / c.w + 1) * 0.5f * h};
                const float halfH = std::abs(t.y / t.w - c.y / c.w) * 0.5f * h;
                const float halfX = std::abs(r.x / r.w - c.x / c.w) * 0.5f * w;
                const float x0 = centre.x - halfX, x1 = centre.x + halfX, y0 = centre.y - halfH,
                            y1 = centre.y + halfH;
                if (x1 < 0 || x0 > w || y1 < 0 || y0 > h) continue;  // off the screen
                if (halfH < 2.0f) continue;                          // a speck, not text anybody reads
                for (const HudPiece& piece : screen.pieces) {
                    if (piece.shows == HudPiece::Shows::AtTheStartGate && !pose.startGate) continue;
                    if (piece.shows == HudPiece::Shows::ThroughAHandOver && !pose.handOver) continue;
                    if (x1 < piece.x0 || x0 > piece.x1 || y1 < piece.y0 || y0 > piece.y1) continue;
                    const std::string where = at.Of(label->gameObject());
                    // Labels made inside one template instance share the pointer of their nearest
                    // ancestor in the file, so the name is needed to tell them apart.
                    const std::string key = where + "|" + label->gameObject().name();
                    if (!reported.insert(key).second) continue;
                    errors.Add(file, where,
                               "expected label '" + label->gameObject().name() + "' (\"" + label->text +
                                   "\") clear of the HUD's '" + piece.name + "' in " + pose.what + " at " +
                                   std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                   "; it sits at " + Str(x0) + ".." + Str(x1) + " x " + Str(h - y1) + ".." +
                                   Str(h - y0) + " px from the top left");
                }
            }
        }
    }
}

}  // namespace tools
