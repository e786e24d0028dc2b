/*
 * Finds objects by slash-separated names and runs the reference work that had to wait for the
 * whole tree. Deferred steps call FindObject, so scene roots must be added before RunDeferred.
 */
#include "engine/content/LoadContext.h"

#include "engine/core/SceneObject.h"

namespace engine {

void LoadContext::RunDeferred() {
    // Index loop: a resolution step may ask for more work.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out first: work() may call Defer, and the vector's growth would destroy the
        // function while it runs.
        auto work = std::move(deferred_[i]);
        work();
    }
    deferred_.clear();
}

SceneObject* LoadContext::FindObject(SceneObject* fileRoot, const std::string& path) const {
    if (fileRoot) return FindByPath(*fileRoot, path);
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    // The first root of that name decides; later namesakes are not tried.
    for (SceneObject* root : sceneRoots_)
        if (root->name() == first) return FindByPath(*root, rest);
    return nullptr;
}

SceneObject* FindByPath(SceneObject& root, const std::string& path) {
    SceneObject* current = &root;
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(begin, end - begin);
        begin = end + 1;
        // Skipped parts make "a//b" and "a/./b" equal to "a/b"; ".." is matched as an ordinary
        // name.
        if (name.empty() || name == ".") continue;
        SceneObject* next = nullptr;
        for (Transform* child : current->transform().children())
            if (child->gameObject().name() == name) {
                next = &child->gameObject();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

}  // namespace engine
