/*
 * Stores a material's named floats in a list searched by name, derives a fill fraction from one of
 * them, and builds materials from JSON. The loader walks the keys of the root object, reports a
 * bad value under its JSON path and carries on, so one load can list several mistakes. Any one of
 * them still discards the material. The loader takes effect for a database once
 * RegisterMaterialLoader has been called on it.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonText.h"
#include "engine/render/Sprite.h"

namespace engine {

// Overwrites an existing entry in place, so setting a name twice does not add a second one.
void Material::SetFloat(const std::string& name, float value) {
    for (auto& [key, v] : floats_)
        if (key == name) {
            v = value;
            return;
        }
    floats_.emplace_back(name, value);
}

// A name that was not set reads as 0, just like one set to 0; HasProperty tells the two apart.
float Material::GetFloat(const std::string& name) const {
    for (const auto& [key, v] : floats_)
        if (key == name) return v;
    return 0.0f;
}

bool Material::HasProperty(const std::string& name) const {
    return std::any_of(floats_.begin(), floats_.end(), [&](const auto& e) { return e.first == name; });
}

// With fillMax 10, a value of 2.5 gives 0.25 and 12 is clamped to 1. The guard comes first so that
// the division never sees a zero or negative maximum.
float Material::FillFraction() const {
    if (fillProperty.empty() || fillMax <= 0.0f) return 0.0f;
    return std::clamp(GetFloat(fillProperty) / fillMax, 0.0f, 1.0f);
}

namespace {

// Writes into `out` while checking, so a bad third element leaves the first two already replaced.
// The loader can accept that because it drops the material on failure. Three numbers mean an
// opaque colour.
bool ReadColor(const nlohmann::json& v, glm::vec4& out) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[static_cast<int>(i)] = v[i].get<float>();
    }
    if (v.size() == 3) out.a = 1.0f;
    return true;
}

std::unique_ptr<Material> LoadMaterial(AssetDatabase& db, const std::string& path, ContentErrors& errors) {
    // Read like every other content file, within the same limits.
    const std::optional<nlohmann::json> parsed = ReadContentJson(db.Resolve(path), path, errors);
    if (!parsed) return nullptr;
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        errors.Add(path, "", "expected a material object such as {\"color\": [1, 1, 1, 1]}");
        return nullptr;
    }
    auto material = std::make_unique<Material>();
    // Cleared instead of returning early, so that later keys are still checked.
    bool ok = true;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "color") {
            if (!ReadColor(v, material->color)) {
                errors.Add(path, "/color", "expected an array of 3 or 4 numbers (red, green, blue, alpha)");
                ok = false;
            }
        } else if (key == "texture") {
            // An explicit null is accepted and leaves the texture as the new material had it.
            if (v.is_null()) continue;
            if (!v.is_string()) {
                errors.Add(path, "/texture", "expected a sprite asset path (a string)");
                ok = false;
                continue;
            }
            // The path and field go along so that a load error can be tied to this material. A
            // sprite that fails to load fails the material too.
            material->texture = db.Load<Sprite>(v.get<std::string>(), errors, path, "/texture");
            if (!material->texture) ok = false;
        } else if (key == "floats") {
            if (!v.is_object()) {
                errors.Add(path, "/floats", "expected an object of property names and numbers");
                ok = false;
                continue;
            }
            for (auto f = v.begin(); f != v.end(); ++f) {
                if (!f.value().is_number()) {
                    errors.Add(path, "/floats/" + f.key(), "expected a number");
                    ok = false;
                    continue;
                }
                material->SetFloat(f.key(), f.value().get<float>());
            }
        } else if (key == "fill") {
            if (!v.is_string()) {
                errors.Add(path, "/fill", "expected the name of a float property (a string)");
                ok = false;
                continue;
            }
            // The name is not checked against "floats", so key order does not matter; until that
            // property is set, the fill fraction is 0.
            material->fillProperty = v.get<std::string>();
        } else if (key == "fillColor") {
            if (!ReadColor(v, material->fillColor)) {
                errors.Add(path, "/fillColor",
                           "expected an array of 3 or 4 numbers (red, green, blue, alpha)");
                ok = false;
            }
        } else if (key == "fillMax") {
            // The type test must come first, since get<float>() throws on a string.
            if (!v.is_number() || v.get<float>() <= 0.0f) {
                errors.Add(path, "/fillMax", "expected a number above 0");
                ok = false;
                continue;
            }
            material->fillMax = v.get<float>();
        } else {
            // Unknown keys count as errors, so a misspelling such as "colour" is reported and not
            // silently ignored.
            errors.Add(path, "/" + key,
                       "unknown field '" + key +
                           "' of a material (expected color, texture, floats, fill, fillMax, fillColor)");
            ok = false;
        }
    }
    if (!ok) return nullptr;
    return material;
}

}  // namespace

void RegisterMaterialLoader(AssetDatabase& db) {
    db.RegisterLoader<Material>(LoadMaterial);
}

}  // namespace engine
