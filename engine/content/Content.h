#pragma once
// Building objects from content: instantiating templates, loading scene files, checking content.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Service.h"

namespace engine {

class Content : public Service {
public:
    explicit Content(std::shared_ptr<AssetDatabase> assets);

    AssetDatabase& assets() const { return *assets_; }

    // Builds a fresh object tree from `tmpl` as a child of `parent` (a root when null), keeping the
    // template's local pose relative to the parent. The tree's creation and activation steps run before
    // this returns (for the parts that are active). Returns nullptr and logs every error on bad content.
    SceneObject* Instantiate(const Template& tmpl, Transform* parent);
    SceneObject* Instantiate(const Template& tmpl, Transform* parent, const glm::vec3& worldPosition);

    // Builds every root of a scene file ("scenes/game.json": { "name": ..., "objects": [ nodes ] }),
    // in file order; creation steps of the whole scene run after all of it is built.
    bool LoadSceneFile(Scene& scene, const std::string& path);

    // Builds `tmpl` without running any step, into `scene`, only to collect errors (the checker).
    void Check(Scene& scene, const Template& tmpl, ContentErrors& errors);

    // The content service of the running engine.
    static Content& Get();
    ComponentRegistry& registry() { return registry_; }

private:
    std::shared_ptr<AssetDatabase> assets_;
    ComponentRegistry registry_;
};

// Game code's shorthand: Content::Get().Instantiate(...).
SceneObject* Instantiate(const Template* tmpl, Transform* parent);

// Registers the loaders for templates (*.json under templates/, levels/ and scenes/).
void RegisterTemplateLoader(AssetDatabase& db);

}  // namespace engine
