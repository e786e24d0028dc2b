#include "game/world/CourseTheme.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/ThemeLook.h"

namespace game {

namespace {

// The scenery keeps this far from the course's edge, so it never stands in the lane or its walls.
constexpr float kClearance = 3.0f;    // metres
constexpr float kNearBand = 10.0f;    // metres of close scenery beyond the clearance
constexpr float kFarBand = 40.0f;     // metres of sparse, bigger scenery beyond that
constexpr float kRowSpacing = 3.2f;   // metres between rows along the course
constexpr float kGroundDepth = 1.2f;  // metres below the course's floor
// The scenery lines at most this many rows (3.2 km, ten times the longest course): a piece placed far
// away must not make the start build trees without end.
constexpr int kMostRows = 1000;

// The same text gives the same seed on every run, which std::hash does not promise.
std::uint32_t SeedOf(const std::string& text) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

void CourseTheme::DeclareFields(engine::FieldList<CourseTheme>& f) {
    f.Field("theme", &CourseTheme::theme);
}

const ThemeLook& CourseTheme::look() const {
    return look_ ? *look_ : DefaultThemeLook();
}

void CourseTheme::Create() {
    look_ = FindThemeLook(theme);
    if (!look_) {
        engine::Log::Warning("world", "world: level '" + gameObject().name() + "' asks for the theme '" +
                                          theme + "', which does not exist (expected one of " +
                                          std::string(ThemeNames()) + "); it gets the meadow look");
        look_ = &DefaultThemeLook();
    }
    if (engine::Camera* camera = engine::Camera::main()) ApplySky(*camera);

    // The course's extent, from everything the level draws and every solid part of it.
    glm::vec3 lo(0.0f), hi(0.0f);
    bool any = false;
    auto grow = [&](const glm::vec3& worldMin, const glm::vec3& worldMax) {
        const glm::vec3 a = transform().InverseTransformPoint(worldMin);
        const glm::vec3 b = transform().InverseTransformPoint(worldMax);
        lo = any ? glm::min(lo, glm::min(a, b)) : glm::min(a, b);
        hi = any ? glm::max(hi, glm::max(a, b)) : glm::max(a, b);
        any = true;
    };
    for (const engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const glm::vec3 half = r->transform().lossyScale() * 0.5f;
        grow(r->transform().position() - half, r->transform().position() + half);
    }
    for (const engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
        if (!c->isTrigger()) grow(c->bounds().min, c->bounds().max);
    auto finite = [](const glm::vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    if (!any || !finite(lo) || !finite(hi)) return;
    if (engine::Camera* camera = engine::Camera::main()) LayGround(*camera, lo, hi);
    BuildScenery(lo, hi);
}

void CourseTheme::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || camera->skyTop != look().skyTop || camera->skyBottom != look().skyBottom) return;
    const float lift = kHazeLiftPerHeight * std::max(0.0f, camera->transform().position().y);
    camera->fogStart = look().fogStart + lift;
    camera->fogEnd = look().fogEnd + lift;
}

void CourseTheme::OnDestroy() {
    // Back to the default sky, unless the next level has already put up its own.
    engine::Camera* camera = engine::Camera::main();
    // Exact comparison works because ApplySky copies the colours unchanged.
    if (!camera || camera->skyTop != look().skyTop || camera->skyBottom != look().skyBottom) return;
    const ThemeLook& fallback = DefaultThemeLook();
    camera->skyTop = fallback.skyTop;
    camera->skyBottom = fallback.skyBottom;
    camera->fogStart = fallback.fogStart;
    camera->fogEnd = fallback.fogEnd;
    camera->ground = false;
}

void CourseTheme::ApplySky(engine::Camera& camera) const {
    camera.skyTop = look().skyTop;
    camera.skyBottom = look().skyBottom;
    camera.fogStart = look().fogStart;
    camera.fogEnd = look().fogEnd;
}

void CourseTheme::LayGround(engine::Camera& camera, const glm::vec3& courseMin,
                            const glm::vec3& courseMax) const {
    // Drawn with the sky, under everything; the strip along the course (a beach, a mown path) reaches
    // banksWidth beyond the course's sides and ends.
    const glm::vec3 lo = transform().TransformPoint(courseMin), hi = transform().TransformPoint(courseMax);
    const float w = look().banksWidth;
    camera.ground = true;
    camera.groundHeight = std::min(lo.y, hi.y) - kGroundDepth;
    camera.groundColor = look().ground;
    // The order is min x, max x, min z, max z in world space; sides at -5 and 5 with a width of 4
    // give -9 and 9.
    camera.banks = {std::min(lo.x, hi.x) - w, std::max(lo.x, hi.x) + w, std::min(lo.z, hi.z) - w,
                    std::max(lo.z, hi.z) + w};
    camera.banksColor = look().banks;
}

void CourseTheme::BuildScenery(const glm::vec3& courseMin, const glm::vec3& courseMax) {
    const std::span<const SceneryKind> kinds = look().scenery;
    if (kinds.empty()) return;
    std::vector<float> weights;
    for (const SceneryKind& k : kinds) weights.push_back(k.weight);
    std::mt19937 random(SeedOf(gameObject().name() + "/" + std::string(look().name)));
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    const float groundY = courseMin.y - kGroundDepth;
    const float zFrom = courseMin.z - 20.0f, zTo = courseMax.z + 60.0f;
    // Rows are counted too: far out, adding a row's spacing no longer changes a float.
    float z = zFrom;
    for (int row = 0; z < zTo && row < kMostRows; ++row, z += kRowSpacing) {
        for (float side : {-1.0f, 1.0f}) {
            const float edge = side < 0 ? courseMin.x - kClearance : courseMax.x + kClearance;
            // One close piece most rows, and a far one every other row or so (bigger, further out).
            for (int band = 0; band < 2; ++band) {
                if (unit(random) > (band == 0 ? 0.8f : 0.55f)) continue;
                const SceneryKind& kind = kinds[pick(random)];
                const float out = band == 0 ? unit(random) * kNearBand : kNearBand + unit(random) * kFarBand;
                const float scale = (kind.minScale + unit(random) * (kind.maxScale - kind.minScale)) *
                                    (band == 0 ? 1.0f : 1.4f);
                const float shade = 0.92f + unit(random) * 0.14f;
                const glm::vec3 at(edge + side * out, groundY, z + (unit(random) - 0.5f) * kRowSpacing);
                AddPiece("Scenery", std::string(kind.mesh), at, unit(random) * 360.0f, glm::vec3(scale),
                         glm::vec4(kind.tint * shade, 1.0f));
                ++sceneryCount_;
            }
        }
    }
}

void CourseTheme::AddPiece(const char* name, const std::string& mesh, const glm::vec3& localPosition,
                           float yawDegrees, const glm::vec3& scale, const glm::vec4& tint) {
    engine::AssetDatabase& assets = engine::Content::Get().assets();
    engine::SceneObject* piece = gameObject().scene().CreateObject(name, &transform());
    piece->transform().SetLocalPosition(localPosition);
    piece->transform().SetLocalRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    piece->transform().SetLocalScale(scale);
    auto* renderer = piece->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(assets.Load<engine::Mesh>(mesh));
    renderer->SetSharedMaterial(assets.Load<engine::Material>("materials/scenery"));
    // The tint goes to the renderer, as the pieces use one shared material.
    renderer->color = tint;
}

}  // namespace game
