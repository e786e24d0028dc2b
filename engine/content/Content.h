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

    // Builds `tmpl` without running any step, into `scene`, only to collect errors (the checker). The
    // tree is destroyed again (removed at the scene's next RemoveDestroyed).
    void Check(Scene& scene, const Template& tmpl, ContentErrors& errors);
    void CheckSceneFile(Scene& scene, const std::string& path, ContentErrors& errors);

    // The checker's view: the tree of `tmpl` (or the roots of a scene file) built with every reference
    // resolved but no step run. The caller inspects it and destroys it; it must never be awakened when
    // `errors` is not empty.
    SceneObject* BuildSuspended(Scene& scene, const Template& tmpl, Transform* parent, ContentErrors& errors);
    std::vector<SceneObject*> BuildSceneSuspended(Scene& scene, const std::string& path,
                                                  ContentErrors& errors);

    // Every error of a template or scene file that failed to build during the run (a level that does not
    // load, ...). The game cannot go on without what it asked for: the main loop stops on the first.
    const ContentErrors& failures() const { return failures_; }

    // The content service of the running engine.
    static Content& Get();
    ComponentRegistry& registry() { return registry_; }

private:
    SceneObject* Build(const Template& tmpl, Transform* parent, const glm::vec3* worldPosition);

    void NoteFailure(const ContentErrors& errors);

    std::shared_ptr<AssetDatabase> assets_;
    ComponentRegistry registry_;
    ContentErrors failures_;
};

// Game code's shorthand: Content::Get().Instantiate(...).
SceneObject* Instantiate(const Template* tmpl, Transform* parent);

// Registers the loaders for templates (*.json under templates/, levels/ and scenes/).
void RegisterTemplateLoader(AssetDatabase& db);

}  // namespace engine
