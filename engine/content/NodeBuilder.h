#pragma once
// Turns content nodes into suspended scene objects (private to engine/content).
//
// Everything is built with its component steps suspended, so nothing runs until the whole tree exists
// and its references are resolved; the caller then awakens it (or throws it away on errors).
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/LoadContext.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"

namespace engine {

class NodeBuilder {
public:
    NodeBuilder(Scene& scene, ComponentRegistry& registry, LoadContext& context)
        : scene_(&scene), registry_(&registry), context_(&context) {}

    // A template file's tree under `parent`; its root is where the file's paths start.
    SceneObject* BuildTemplate(const Template& tmpl, Transform* parent);
    // One root node of a scene file (paths in a scene file start at its roots' names).
    SceneObject* BuildSceneRoot(const Json& node, const std::string& file, const std::string& pointer);

private:
    struct Where {
        LoadContext* context;
        std::string file;
        std::string pointer;
        SceneObject* fileRoot;  // nullptr in a scene file
        FieldPlace Place() const { return {context, file, pointer, fileRoot}; }
        Where Child(const std::string& key) const {
            return {context, file, pointer + "/" + EscapePointerToken(key), fileRoot};
        }
        Where Child(size_t index) const { return Child(std::to_string(index)); }
        void Error(const std::string& message) const { context->Error(file, pointer, message); }
    };

    // Builds `node` under `parent`. With `isFileRoot` the new object becomes the root of `where`'s paths.
    SceneObject* BuildNode(const Json& node, Where where, Transform* parent, bool isFileRoot);
    // Builds a nested template instance named by the node's "template" key.
    SceneObject* BuildInstance(const Json& templateValue, const Where& where, Transform* parent);
    // Applies a node's keys to `object`. `onInstance`: the object came from a template and the keys are
    // overrides (components of a type already there are edited, not added).
    void ApplyKeys(const Json& node, SceneObject& object, const Where& where, bool onInstance);
    void ApplyTransform(const Json& node, SceneObject& object, const Where& where);
    void ApplyComponents(const Json& list, SceneObject& object, const Where& where, bool onInstance);
    void ApplyComponent(const Json& entry, SceneObject& object, const Where& where, bool onInstance,
                        std::vector<const Component*>& edited);
    // `templatePath`: the template the instance was built from, for the messages.
    void ApplyOverrides(const Json& overrides, SceneObject& object, const Where& where,
                        const std::string& templatePath);

    Scene* scene_;
    ComponentRegistry* registry_;
    LoadContext* context_;
    static constexpr int kMaxDepth = 100;     // nodes inside nodes, nested templates included
    std::vector<std::string> templateStack_;  // files being built, to refuse a template inside itself
    int depth_ = 0;
};

}  // namespace engine
