#pragma once
// A material: what a mesh renderer draws its mesh with. A base colour (multiplying the mesh's vertex
// colours), an optional texture, and float properties by name that game code reads and writes
// ("Show"). A material asset is a JSON file under assets/materials/:
//     { "color": [1, 0.5, 0.1, 1], "texture": "sprites/x", "floats": { "Show": 0 },
//       "fill": "Show", "fillMax": 10, "fillColor": [1, 0.8, 0.2, 1] }
// "fill" names a float property that shows as a fill level: the mesh is painted `fillColor` from its
// bottom up to property / fillMax of its height (the reward box's colour filling up).
//
// Materials are shared: changing an asset changes every renderer that uses it. A renderer's own
// copy comes from MeshRenderer::material().
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/Asset.h"

namespace engine {

class Sprite;
class AssetDatabase;

class Material : public Asset {
public:
    Material() = default;
    explicit Material(const glm::vec4& color) : color(color) {}
    // A copy that is not registered anywhere (a renderer's own material).
    Material(const Material& other)
        : Asset(),
          color(other.color),
          texture(other.texture),
          fillProperty(other.fillProperty),
          fillMax(other.fillMax),
          floats_(other.floats_) {}
    Material& operator=(const Material&) = delete;

    glm::vec4 color{1.0f};
    const Sprite* texture = nullptr;
    std::string fillProperty;  // empty: no fill
    float fillMax = 1.0f;
    glm::vec4 fillColor{1.0f};

    // Float properties; reading one that was never set gives 0.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasProperty(const std::string& name) const;
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

    void SetColor(const glm::vec4& c) { color = c; }

    // 0..1 of the mesh height painted in the fill colour (0 without a fill).
    float FillFraction() const;

private:
    std::vector<std::pair<std::string, float>> floats_;
};

// Lets materials be loaded from JSON files under assets/ ("materials/dye_orange.json").
void RegisterMaterialLoader(AssetDatabase& db);

}  // namespace engine
