/*
 * Turns templates and scene files into objects in two stages. The suspended builds create the
 * objects and settle their references without running a step, gathering problems in a list. Then
 * Instantiate and LoadSceneFile awaken the result if the list is empty, or discard it and copy the
 * errors to failures_, while the Check methods discard what was built either way.
 */
#include "engine/content/Content.h"

#include <cassert>

#include "engine/content/NodeBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A child must land in the scene of its parent, which need not be the engine's current one; a root
// has no parent to ask.
Scene& SceneFor(Transform* parent) {
    return parent ? parent->gameObject().scene() : Engine::Current().scene();
}

// Removes a tree that failed to build. Its components never ran a step, so removal runs none either.
void Discard(SceneObject* root) {
    if (root) Destroy(root);
}

}  // namespace

Content::Content(std::shared_ptr<AssetDatabase> assets) : assets_(std::move(assets)) {
    // BuildSceneSuspended reads scene files as Template assets, so this loader has to be in place
    // before the first scene is loaded.
    RegisterTemplateLoader(*assets_);
}

Content& Content::Get() {
    auto* content = Engine::Current().GetService<Content>();
    // The service must be added to the engine before the first call.
    assert(content && "the engine has no content service");
    return *content;
}

SceneObject* Content::BuildSuspended(Scene& scene, const Template& tmpl, Transform* parent,
                                     ContentErrors& errors) {
    LoadContext context(*assets_, errors);
    NodeBuilder builder(scene, registry_, context);
    SceneObject* root = builder.BuildTemplate(tmpl, parent);
    // Deferred work waits until the whole tree exists, so it can reach nodes built after the one
    // that deferred it.
    context.RunDeferred();
    return root;
}

SceneObject* Content::Instantiate(const Template& tmpl, Transform* parent) {
    return Build(tmpl, parent, nullptr);
}

SceneObject* Content::Instantiate(const Template& tmpl, Transform* parent, const glm::vec3& worldPosition) {
    return Build(tmpl, parent, &worldPosition);
}

SceneObject* Content::Build(const Template& tmpl, Transform* parent, const glm::vec3* worldPosition) {
    Scene& scene = SceneFor(parent);
    ContentErrors errors;
    SceneObject* root = BuildSuspended(scene, tmpl, parent, errors);
    // One error is enough to drop the tree, even when a root was built.
    if (!errors.empty() || !root) {
        errors.LogAll();
        Log::Error("content", "content: template '" + tmpl.file() + "' was not instantiated");
        // Without this entry a build that gave neither an object nor an error would leave
        // failures_ empty, and the main loop would not learn of it. It comes after LogAll, so the
        // log holds just the line above.
        if (errors.empty()) errors.Add(tmpl.file(), "", "the template builds no object");
        NoteFailure(errors);
        Discard(root);
        return nullptr;
    }
    // The position is set between building and awakening, so the creation steps already see the
    // object where it will stand.
    if (worldPosition) root->transform().SetPosition(*worldPosition);
    scene.Awaken(*root);
    return root;
}

std::vector<SceneObject*> Content::BuildSceneSuspended(Scene& scene, const std::string& path,
                                                       ContentErrors& errors) {
    std::vector<SceneObject*> roots;
    auto* file = assets_->Load<Template>(path, errors);
    if (!file) return roots;
    const Json& json = file->root();
    if (!json.is_object()) {
        errors.Add(file->file(), "", "expected a scene: {\"name\": ..., \"objects\": [nodes]}" + Got(json));
        return roots;
    }
    // Unknown keys and a bad name are noted without stopping, so one run reports them together
    // with errors in the nodes. A missing objects array does end the build, as there is nothing to
    // go through.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "name" && it.key() != "objects")
            errors.Add(file->file(), "/" + EscapePointerToken(it.key()),
                       "unknown key '" + it.key() + "'; a scene has name and objects");
    if (auto name = json.find("name"); name != json.end() && !name->is_string())
        errors.Add(file->file(), "/name", "expected the scene's name (a string)" + Got(*name));
    auto objects = json.find("objects");
    if (objects == json.end() || !objects->is_array()) {
        errors.Add(file->file(), "/objects",
                   "expected an array of root nodes" +
                       (objects == json.end() ? std::string(", got nothing") : Got(*objects)));
        return roots;
    }

    LoadContext context(*assets_, errors);
    NodeBuilder builder(scene, registry_, context);
    // A root that yields no object is skipped and the rest are still built, so the result can be
    // shorter than the array; callers judge success by errors, not by the count.
    for (size_t i = 0; i < objects->size(); ++i)
        if (SceneObject* root =
                builder.BuildSceneRoot((*objects)[i], file->file(), "/objects/" + std::to_string(i)))
            roots.push_back(root);
    // One context serves all the roots, so work deferred in the first can reach objects of the
    // last.
    context.RunDeferred();
    return roots;
}

bool Content::LoadSceneFile(Scene& scene, const std::string& path) {
    ContentErrors errors;
    std::vector<SceneObject*> roots = BuildSceneSuspended(scene, path, errors);
    if (!errors.empty()) {
        errors.LogAll();
        Log::Error("content", "content: scene '" + path + "' was not loaded");
        NoteFailure(errors);
        // Roots that built without trouble go too, so a scene is awakened whole or not at all.
        for (SceneObject* root : roots) Discard(root);
        return false;
    }
    // Every creation step of the scene runs after all of it is built, in file order.
    for (SceneObject* root : roots) scene.Awaken(*root);
    return true;
}

void Content::NoteFailure(const ContentErrors& errors) {
    for (const auto& e : errors.all()) failures_.Add(e.file, e.pointer, e.message);
}

void Content::Check(Scene& scene, const Template& tmpl, ContentErrors& errors) {
    Discard(BuildSuspended(scene, tmpl, nullptr, errors));
}

void Content::CheckSceneFile(Scene& scene, const std::string& path, ContentErrors& errors) {
    for (SceneObject* root : BuildSceneSuspended(scene, path, errors)) Discard(root);
}

SceneObject* Instantiate(const Template* tmpl, Transform* parent) {
    if (!tmpl) {
        Log::Error("content",
                   "content: Instantiate was given no template; set the template field in the content file");
        return nullptr;
    }
    return Content::Get().Instantiate(*tmpl, parent);
}

}  // namespace engine
