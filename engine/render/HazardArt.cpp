#include "engine/render/HazardArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/render/GeneratedArt.h"
#include "engine/render/ImageData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneryArt.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr glm::vec4 kWarningYellow{1.0f, 0.80f, 0.10f, 1.0f};
constexpr glm::vec4 kWarningBlack{0.12f, 0.12f, 0.14f, 1.0f};
constexpr glm::vec4 kSpikeFoot{0.90f, 0.16f, 0.16f, 1.0f};
constexpr glm::vec4 kSpikeTip{0.97f, 0.97f, 1.0f, 1.0f};

// One spike, centred like the cone it is made of and pointing up: red at the foot fading to a bright
// tip, so the shape reads as sharp even from far away.
MeshData Spike(float length) {
    MeshData spike = Faceted(Primitives::Cone(0.13f, length, 6));
    spike.colors.resize(spike.positions.size());
    for (size_t i = 0; i < spike.positions.size(); ++i) {
        const float t = std::clamp(spike.positions[i].y / length + 0.5f, 0.0f, 1.0f);
        spike.colors[i] = glm::mix(kSpikeFoot, kSpikeTip, t * t);
    }
    return spike;
}

MeshData SpikeField() {
    MeshData m;
    MeshData plate = Primitives::Box({1.0f, 0.1f, 1.0f});
    plate.SetColor(kSpikeFoot * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f));
    m.Merge(plate, glm::translate(glm::mat4(1.0f), {0, 0.05f, 0}));
    const MeshData spike = Spike(0.65f);
    for (int ix = -1; ix <= 1; ++ix)
        for (int iz = -1; iz <= 1; ++iz)
            m.Merge(spike, glm::translate(glm::mat4(1.0f), {ix * 0.31f, 0.1f + 0.325f, iz * 0.31f}));
    return m;
}

constexpr glm::vec4 kZoneDeep{0.98f, 0.42f, 0.38f, 1.0f};
constexpr glm::vec4 kZoneLight{1.0f, 0.62f, 0.56f, 1.0f};
constexpr glm::vec4 kBeamWhite{0.97f, 0.97f, 0.97f, 1.0f};

// One flat piece of an annulus lying at y = 0, from radius r0 to r1 and angle a0 to a1, facing up.
void AddRingPiece(MeshData& m, float r0, float r1, float a0, float a1, const glm::vec4& color) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const glm::vec3& p : {glm::vec3(std::cos(a0) * r0, 0, std::sin(a0) * r0),
                               glm::vec3(std::cos(a0) * r1, 0, std::sin(a0) * r1),
                               glm::vec3(std::cos(a1) * r1, 0, std::sin(a1) * r1),
                               glm::vec3(std::cos(a1) * r0, 0, std::sin(a1) * r0)}) {
        m.positions.push_back(p);
        m.normals.push_back({0, 1, 0});
        m.uvs.push_back({0.5f + p.x, 0.5f + p.z});
        m.colors.push_back(color);
    }
    // Wound so that cross(b - a, c - a) points up: the piece faces the sky. From the centre it is one
    // triangle (the two inner corners are the same point).
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1});
    if (r0 > 0.0f) m.indices.insert(m.indices.end(), {base, base + 3, base + 2});
}

// Alternating yellow and black segments between two radii: the "caution" edge of a zone.
void AddWarningBand(MeshData& m, float r0, float r1, int segments) {
    const float step = 2.0f * glm::pi<float>() / segments;
    for (int i = 0; i < segments; ++i)
        AddRingPiece(m, r0, r1, i * step, (i + 1) * step, i % 2 == 0 ? kWarningYellow : kWarningBlack);
}

MeshData WarningRing() {
    MeshData m;
    AddWarningBand(m, 0.42f, 0.5f, 24);
    return m;
}

// The ground a rotating piece sweeps (outer radius 0.5, from `inner` out): red wedges of two shades
// inside a yellow and black edge. Turning with the piece, the wedges show it spins.
MeshData SweepZone(float inner) {
    MeshData m;
    constexpr float kEdge = 0.05f;
    constexpr int kWedges = 12;
    const float step = 2.0f * glm::pi<float>() / kWedges;
    const float from = inner > 0.0f ? inner + kEdge : 0.0f;
    for (int i = 0; i < kWedges; ++i)
        AddRingPiece(m, from, 0.5f - kEdge, i * step, (i + 1) * step, i % 2 == 0 ? kZoneDeep : kZoneLight);
    AddWarningBand(m, 0.5f - kEdge, 0.5f, 32);
    if (inner > 0.0f) AddWarningBand(m, inner, inner + kEdge, 24);
    return m;
}

// A 1 x 1 x 1 beam along x in alternating bands of two colours, like a barrier boom.
MeshData BandedBeam(const glm::vec4& a, const glm::vec4& b, int bands) {
    MeshData m;
    const float width = 1.0f / bands;
    for (int i = 0; i < bands; ++i) {
        MeshData band = Primitives::Box({width, 1.0f, 1.0f});
        band.SetColor(i % 2 == 0 ? a : b);
        m.Merge(band, glm::translate(glm::mat4(1.0f), {-0.5f + (i + 0.5f) * width, 0, 0}));
    }
    return m;
}

// A rotation taking +y to `direction`.
glm::mat4 PointUpAlong(const glm::vec3& direction) {
    const glm::vec3 y = glm::normalize(direction);
    const glm::vec3 helper = std::abs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(y, helper));
    const glm::vec3 z = glm::cross(x, y);
    return glm::mat4(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(0, 0, 0, 1));
}

// A spiked ball centred on its origin: a red core with twelve spikes, red at the foot and steel-white
// at the tip, reaching out to a radius of 0.8.
MeshData SpikeBall() {
    MeshData m = Faceted(Primitives::IcoSphere(0.42f, 1));
    m.SetColor(kSpikeFoot);
    constexpr float kLength = 0.5f;
    const MeshData spike = Spike(kLength);
    // The twelve corners of an icosahedron: spikes evenly all round, so every turn looks the same.
    const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s1 : {-1.0f, 1.0f})
            for (float s2 : {-1.0f, 1.0f}) {
                glm::vec3 d(0.0f);
                d[axis] = s1;
                d[(axis + 1) % 3] = s2 * phi;
                const glm::mat4 place =
                    PointUpAlong(d) * glm::translate(glm::mat4(1.0f), {0, 0.3f + kLength / 2, 0});
                m.Merge(spike, place);
            }
    return m;
}

ImageData WarningStripes(int size = 128) {
    ImageData image(size, size);
    const float rim = size * 0.08f, period = size / 4.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float edge = std::min({x + 0.5f, y + 0.5f, size - x - 0.5f, size - y - 0.5f});
            // Anti-aliased diagonal bands: the distance to the nearest band edge, in pixels.
            const float phase = std::fmod(x + y + 0.5f * size, period) / period;  // 0..1
            const float band = std::clamp((std::abs(phase - 0.5f) - 0.2f) * period * 0.7f + 0.5f, 0.0f, 1.0f);
            glm::vec4 c = glm::mix(kWarningBlack, kWarningYellow, band);
            c = glm::mix(kWarningBlack, c, std::clamp(edge - rim, 0.0f, 1.0f));
            std::uint8_t* px = image.At(x, y);
            for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
            px[3] = 255;
        }
    }
    return image;
}

}  // namespace

void RegisterHazardArt(AssetDatabase& db) {
    db.Register("meshes/spike_field", std::make_unique<Mesh>(SpikeField()));
    db.Register("meshes/warning_ring", std::make_unique<Mesh>(WarningRing()));
    db.Register("meshes/sweep_disc", std::make_unique<Mesh>(SweepZone(0.0f)));
    db.Register("meshes/sweep_band", std::make_unique<Mesh>(SweepZone(0.22f)));
    db.Register("meshes/spike_ball", std::make_unique<Mesh>(SpikeBall()));
    db.Register("meshes/warning_beam", std::make_unique<Mesh>(BandedBeam(kWarningYellow, kWarningBlack, 12)));
    db.Register("meshes/danger_beam", std::make_unique<Mesh>(BandedBeam(kSpikeFoot, kBeamWhite, 7)));
    const Sprite* stripes =
        db.Register("sprites/warning_stripes", std::make_unique<Sprite>(WarningStripes(), glm::vec4(0.0f)));
    db.Register("materials/hazard", std::make_unique<Material>(glm::vec4(0.95f, 0.22f, 0.20f, 1.0f)));
    db.Register("materials/spike", std::make_unique<Material>(glm::vec4(1.0f)));
    db.Register("materials/caution", std::make_unique<Material>(kWarningYellow));
    auto pad = std::make_unique<Material>(glm::vec4(1.0f));
    pad->texture = stripes;
    db.Register("materials/warning_pad", std::move(pad));
    db.Register("materials/warning_ring", std::make_unique<Material>(glm::vec4(1.0f)));
    db.Register("materials/helper", std::make_unique<Material>(palette::kGreen));
}

}  // namespace engine
