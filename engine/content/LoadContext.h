#pragma once
// State shared while one file (a scene or a template) is turned into objects: where errors go, where
// assets come from, and the references by path that are resolved once the whole tree exists.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/JsonPointer.h"

namespace engine {

class SceneObject;

class LoadContext {
public:
    LoadContext(AssetDatabase& assets, ContentErrors& errors) : assets_(&assets), errors_(&errors) {}

    AssetDatabase& assets() const { return *assets_; }
    ContentErrors& errors() const { return *errors_; }

    void Error(const std::string& file, const std::string& pointer, const std::string& message) const {
        errors_->Add(file, pointer, message);
    }

    // Work to do after the tree is built (reference resolution), in the order it was asked for.
    void Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }
    void RunDeferred();

    // A scene file has several roots and no single file root: its paths start with a root's name
    // ("Canvas_UIManager/StartPanel"). The builder adds each root it builds from the file.
    void AddSceneRoot(SceneObject& root) { sceneRoots_.push_back(&root); }
    // The object at `path` from `fileRoot`, or, when there is no file root (a scene file), from the
    // scene roots of this file. nullptr when there is none.
    SceneObject* FindObject(SceneObject* fileRoot, const std::string& path) const;

    // The template an object of this file was built from (an instance), for messages that may be about
    // the template rather than this file; nullptr for an object built from the file itself.
    void NoteInstance(const SceneObject& object, const std::string& templateFile) {
        instances_[&object] = templateFile;
    }
    const std::string* TemplateOf(const SceneObject& object) const {
        auto it = instances_.find(&object);
        return it == instances_.end() ? nullptr : &it->second;
    }

private:
    AssetDatabase* assets_;
    ContentErrors* errors_;
    std::vector<std::function<void()>> deferred_;
    std::vector<SceneObject*> sceneRoots_;
    std::map<const SceneObject*, std::string> instances_;
};

// Where one field value sits: the file, its JSON pointer and the root object that paths in that file
// are relative to.
struct FieldPlace {
    LoadContext* context;
    std::string file;
    std::string pointer;
    SceneObject* fileRoot;

    void Error(const std::string& message) const { context->Error(file, pointer, message); }
    FieldPlace Child(const std::string& key) const {
        return {context, file, pointer + "/" + EscapePointerToken(key), fileRoot};
    }
    FieldPlace Child(size_t index) const { return Child(std::to_string(index)); }
};

// Finds the object at `path` below `root`: "" or "." is the root itself, "a/b" a descendant by names.
SceneObject* FindByPath(SceneObject& root, const std::string& path);

}  // namespace engine
