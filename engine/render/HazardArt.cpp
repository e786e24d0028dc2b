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

MeshData SpikeField() {
    MeshData m;
    MeshData plate = Primitives::Box({1.0f, 0.1f, 1.0f});
    plate.SetColor(kSpikeFoot * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f));
    m.Merge(plate, glm::translate(glm::mat4(1.0f), {0, 0.05f, 0}));
    MeshData spike = Faceted(Primitives::Cone(0.13f, 0.65f, 6));
    // Red at the foot fading to a bright tip: the shape reads as sharp even from far away.
    spike.colors.resize(spike.positions.size());
    for (size_t i = 0; i < spike.positions.size(); ++i) {
        const float t = std::clamp(spike.positions[i].y / 0.65f + 0.5f, 0.0f, 1.0f);
        spike.colors[i] = glm::mix(kSpikeFoot, kSpikeTip, t * t);
    }
    for (int ix = -1; ix <= 1; ++ix)
        for (int iz = -1; iz <= 1; ++iz)
            m.Merge(spike, glm::translate(glm::mat4(1.0f), {ix * 0.31f, 0.1f + 0.325f, iz * 0.31f}));
    return m;
}

MeshData WarningRing(int segments = 24) {
    MeshData m;
    const float outer = 0.5f, inner = 0.42f;
    const float step = 2.0f * glm::pi<float>() / segments;
    for (int i = 0; i < segments; ++i) {
        const glm::vec4 color = i % 2 == 0 ? kWarningYellow : kWarningBlack;
        const float a0 = i * step, a1 = (i + 1) * step;
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (const glm::vec3& p : {glm::vec3(std::cos(a0) * inner, 0, std::sin(a0) * inner),
                                   glm::vec3(std::cos(a0) * outer, 0, std::sin(a0) * outer),
                                   glm::vec3(std::cos(a1) * outer, 0, std::sin(a1) * outer),
                                   glm::vec3(std::cos(a1) * inner, 0, std::sin(a1) * inner)}) {
            m.positions.push_back(p);
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back({0.5f + p.x, 0.5f + p.z});
            m.colors.push_back(color);
        }
        // Wound so that cross(b - a, c - a) points up: the ring faces the sky.
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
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
            const float band =
                std::clamp((std::abs(phase - 0.5f) - 0.2f) * period * 0.7f + 0.5f, 0.0f, 1.0f);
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
    const Sprite* stripes =
        db.Register("sprites/warning_stripes", std::make_unique<Sprite>(WarningStripes(), glm::vec4(0.0f)));
    db.Register("materials/hazard", std::make_unique<Material>(glm::vec4(0.95f, 0.22f, 0.20f, 1.0f)));
    db.Register("materials/spike", std::make_unique<Material>(glm::vec4(1.0f)));
    auto pad = std::make_unique<Material>(glm::vec4(1.0f));
    pad->texture = stripes;
    db.Register("materials/warning_pad", std::move(pad));
    db.Register("materials/warning_ring", std::make_unique<Material>(glm::vec4(1.0f)));
    db.Register("materials/helper", std::make_unique<Material>(palette::kGreen));
}

}  // namespace engine
