#pragma once
// State shared while one file (a scene or a template) is turned into objects: where errors go, where
// assets come from, and the references by path that are resolved once the whole tree exists.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"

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

private:
    AssetDatabase* assets_;
    ContentErrors* errors_;
    std::vector<std::function<void()>> deferred_;
};

// Where one field value sits: the file, its JSON pointer and the root object that paths in that file
// are relative to.
struct FieldPlace {
    LoadContext* context;
    std::string file;
    std::string pointer;
    SceneObject* fileRoot;

    void Error(const std::string& message) const { context->Error(file, pointer, message); }
    FieldPlace Child(const std::string& key) const { return {context, file, pointer + "/" + key, fileRoot}; }
    FieldPlace Child(size_t index) const { return Child(std::to_string(index)); }
};

// Finds the object at `path` below `root`: "" or "." is the root itself, "a/b" a descendant by names.
SceneObject* FindByPath(SceneObject& root, const std::string& path);

}  // namespace engine
