#include "engine/render/GeneratedArt.h"

#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/render/HazardArt.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SceneryArt.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

glm::mat4 Move(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}

// A flat polygon (3 or 4 corners) with its normal; corners are put in the winding that faces
// along `outward`.
void AddFace(MeshData& m, std::initializer_list<glm::vec3> corners, const glm::vec3& outward) {
    std::vector<glm::vec3> c(corners);
    glm::vec3 n = glm::cross(c[1] - c[0], c[2] - c[0]);
    if (glm::dot(n, outward) < 0.0f) {
        std::reverse(c.begin(), c.end());
        n = -n;
    }
    n = glm::normalize(n);
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (size_t i = 0; i < c.size(); ++i) {
        m.positions.push_back(c[i]);
        m.normals.push_back(n);
        m.uvs.push_back({i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f});
    }
    for (std::uint32_t i = 1; i + 1 < c.size(); ++i)
        m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

// A wedge 1 x 1 x 1 centred on the origin, low at -z, rising to full height at +z.
MeshData Ramp() {
    MeshData m;
    const float h = 0.5f;
    const glm::vec3 a(-h, -h, -h), b(h, -h, -h), c(h, -h, h), d(-h, -h, h), e(h, h, h), f(-h, h, h);
    AddFace(m, {a, b, c, d}, {0, -1, 0});  // bottom
    AddFace(m, {d, c, e, f}, {0, 0, 1});   // back wall
    AddFace(m, {a, b, e, f}, {0, 1, -1});  // slope
    AddFace(m, {b, c, e}, {1, 0, 0});      // sides
    AddFace(m, {a, d, f}, {-1, 0, 0});
    return m;
}

// A limb hanging down from its origin (the shoulder or hip joint).
MeshData Limb(float radius, float length, int segments = 10, int capRings = 3) {
    MeshData m = Primitives::Capsule(radius, length, segments, capRings);
    m.Transform(Move(0, -length * 0.5f + radius * 0.5f, 0));
    return m;
}

// The same limb as a three-sided spindle (6 triangles), for people a couple of dozen pixels tall.
MeshData SpindleLimb(float radius, float length) {
    MeshData m = Primitives::Sphere(radius, 3, 2);
    m.Transform(Move(0, -length * 0.5f + radius * 0.5f, 0) *
                glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, length / (2.0f * radius), 1.0f)));
    return m;
}

MeshData GateFrame() {
    MeshData m;
    const float post = 0.15f;
    m.Merge(Primitives::Box({post, 1.0f + post, post}), Move(-0.5f - post * 0.5f, (1.0f + post) * 0.5f, 0));
    m.Merge(Primitives::Box({post, 1.0f + post, post}), Move(0.5f + post * 0.5f, (1.0f + post) * 0.5f, 0));
    m.Merge(Primitives::Box({1.0f + 2 * post, post, post}), Move(0, 1.0f + post * 0.5f, 0));
    return m;
}

// An open box standing on the origin: a floor and four walls 1 m high.
MeshData RewardBox() {
    MeshData m;
    const float t = 0.08f;
    m.Merge(Primitives::Box({1.0f, t, 1.0f}), Move(0, t * 0.5f, 0));
    m.Merge(Primitives::Box({t, 1.0f, 1.0f}), Move(-0.5f + t * 0.5f, 0.5f, 0));
    m.Merge(Primitives::Box({t, 1.0f, 1.0f}), Move(0.5f - t * 0.5f, 0.5f, 0));
    m.Merge(Primitives::Box({1.0f - 2 * t, 1.0f, t}), Move(0, 0.5f, -0.5f + t * 0.5f));
    m.Merge(Primitives::Box({1.0f - 2 * t, 1.0f, t}), Move(0, 0.5f, 0.5f - t * 0.5f));
    return m;
}

MeshData Coin3D() {
    MeshData m = Primitives::Cylinder(0.5f, 0.1f, 24);
    m.Transform(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
    m.SetColor({1.0f, 0.8f, 0.2f, 1.0f});
    return m;
}

// A 1 x 1 rectangle in the xy plane facing -z, split into a grid so deformers have vertices to move.
MeshData GridQuad(int cells) {
    MeshData m = Primitives::Plane(1.0f, 1.0f, cells, cells);
    m.Transform(glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    return m;
}

void AddMesh(AssetDatabase& db, const std::string& name, MeshData data) {
    db.Register("meshes/" + name, std::make_unique<Mesh>(std::move(data)));
}

// Metres from the camera beyond which a person is drawn with each coarser version.
constexpr float kPersonFarDistance = 14.0f;
constexpr float kPersonFartherDistance = 28.0f;  // a person is a few dozen pixels tall
// Every person a stage camera shows (they stand 34 m up) is beyond this: about twenty pixels tall.
constexpr float kPersonFarthestDistance = 33.5f;

// A person part with its coarser versions, from near to farthest (the last is left out for parts that need
// no fourth).
void AddPersonMesh(AssetDatabase& db, const std::string& name, MeshData near, MeshData far, MeshData farther,
                   std::optional<MeshData> farthest = std::nullopt) {
    auto mesh = std::make_unique<Mesh>(std::move(near));
    Mesh& third =
        mesh->SetFar(std::move(far), kPersonFarDistance).SetFar(std::move(farther), kPersonFartherDistance);
    if (farthest) third.SetFar(std::move(*farthest), kPersonFarthestDistance);
    db.Register("meshes/" + name, std::move(mesh));
}

void AddSprite(AssetDatabase& db, const std::string& name, ImageData image, float border = 0.0f) {
    db.Register("sprites/" + name, std::make_unique<Sprite>(std::move(image), glm::vec4(border)));
}

void AddMaterial(AssetDatabase& db, const std::string& name, const glm::vec4& color,
                 const std::string& fill = {}, float fillMax = 1.0f,
                 const glm::vec4& fillColor = glm::vec4(1.0f)) {
    auto m = std::make_unique<Material>(color);
    if (!fill.empty()) {
        m->fillProperty = fill;
        m->fillMax = fillMax;
        m->fillColor = fillColor;
        m->SetFloat(fill, 0.0f);
    }
    db.Register("materials/" + name, std::move(m));
}

}  // namespace

void RegisterGeneratedArt(AssetDatabase& db) {
    namespace P = Primitives;
    // People far from the camera are a few pixels tall and are drawn with fewer triangles: 924 a person near,
    // 124 beyond 14 m, 72 beyond 28 m, and 48 in a stage camera's view, where the limbs are spindles. The
    // body, which carries the person's colour, and the head keep their shape there.
    AddPersonMesh(db, "person_body", P::Capsule(0.2f, 0.56f, 12, 4), P::Capsule(0.2f, 0.56f, 6, 1),
                  P::Capsule(0.2f, 0.56f, 4, 1));
    AddPersonMesh(db, "person_head", P::Sphere(0.17f, 14, 10), P::Sphere(0.17f, 6, 4),
                  P::Sphere(0.17f, 4, 2));
    AddPersonMesh(db, "person_arm", Limb(0.065f, 0.4f), Limb(0.065f, 0.4f, 4, 1), Limb(0.065f, 0.4f, 3, 1),
                  SpindleLimb(0.065f, 0.4f));
    AddPersonMesh(db, "person_leg", Limb(0.08f, 0.38f), Limb(0.08f, 0.38f, 4, 1), Limb(0.08f, 0.38f, 3, 1),
                  SpindleLimb(0.08f, 0.38f));
    AddMesh(db, "sphere", P::IcoSphere(0.5f, 3));
    AddMesh(db, "box", P::Box());
    AddMesh(db, "rounded_box", P::RoundedBox(glm::vec3(1.0f), 0.1f, 3));
    AddMesh(db, "cylinder", P::Cylinder(0.5f, 1.0f, 24));
    AddMesh(db, "cone", P::Cone(0.5f, 1.0f, 20));
    AddMesh(db, "capsule", P::Capsule(0.5f, 2.0f, 16, 5));
    AddMesh(db, "plane", P::Plane(1.0f, 1.0f, 1, 1));
    AddMesh(db, "quad", P::Quad());
    AddMesh(db, "grid_quad", GridQuad(16));
    AddMesh(db, "ramp", Ramp());
    AddMesh(db, "gate_frame", GateFrame());
    AddMesh(db, "reward_box", RewardBox());
    {
        MeshData lid = P::Box({1.0f, 0.12f, 1.0f});
        lid.Transform(Move(0, 0.06f, 0.5f));
        AddMesh(db, "reward_lid", std::move(lid));
    }
    AddMesh(db, "coin", Coin3D());

    namespace S = ProceduralSprites;
    AddSprite(db, "coin", S::Coin(128));
    for (int i = 0; i < 4; ++i) AddSprite(db, "splash_" + std::to_string(i), S::SplashBlob(256, i + 1));
    AddSprite(db, "soft_dot", S::SoftCircle(64, 0.2f));
    AddSprite(db, "hand", S::Hand(128));
    AddSprite(db, "pointer", S::Hand(128));
    AddSprite(db, "gear", S::Gear(128));
    AddSprite(db, "vibration", S::Vibration(128));
    AddSprite(db, "sound", S::Speaker(128));
    AddSprite(db, "music", S::MusicNote(128));
    AddSprite(db, "money", S::Money(128));
    AddSprite(db, "arrow", S::Arrow(128));
    AddSprite(db, "upgrade_moves", S::UpgradeMoves(128));
    AddSprite(db, "upgrade_speed", S::UpgradeSpeed(128));
    AddSprite(db, "upgrade_income", S::UpgradeIncome(128));
    AddSprite(db, "panel", S::RoundedRect(128, 128, 32), 34.0f);
    AddSprite(db, "button", S::Button(256, 112, 40), 42.0f);
    // A long rounded bar (progress bars, labels): its round ends stay round when stretched sideways.
    AddSprite(db, "bar", S::RoundedRect(512, 64, 32), 32.0f);
    {
        ImageData white(4, 4);
        std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
        AddSprite(db, "white", std::move(white));
    }

    using namespace palette;
    AddMaterial(db, "person_blue", kBlue);
    AddMaterial(db, "person_purple", kPurple);
    AddMaterial(db, "person_orange", kOrange);
    AddMaterial(db, "ball_blue", kBlue * glm::vec4(1.1f, 1.1f, 1.0f, 1.0f));
    AddMaterial(db, "ball_purple", kPurple * glm::vec4(1.1f, 1.1f, 1.0f, 1.0f));
    AddMaterial(db, "ball_orange", kOrange * glm::vec4(1.0f, 1.1f, 1.1f, 1.0f));
    AddMaterial(db, "dye_blue", kBlue);
    AddMaterial(db, "dye_purple", kPurple);
    AddMaterial(db, "dye_orange", kOrange);
    AddMaterial(db, "ground", kGround);
    AddMaterial(db, "wall", kWall);
    AddMaterial(db, "gate", kGreen);
    AddMaterial(db, "target", kCyan);
    AddMaterial(db, "reward_box", {0.98f, 0.98f, 1.0f, 1.0f});
    AddMaterial(db, "reward_fill", {0.98f, 0.98f, 1.0f, 1.0f}, "Show", 10.0f, kGold);
    AddMaterial(db, "coin", kGold);
    AddMaterial(db, "enemy", kRed);
    RegisterHazardArt(db);
    RegisterSceneryArt(db);
}

}  // namespace engine
