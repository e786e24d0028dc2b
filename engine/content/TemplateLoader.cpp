/*
 * Registers a loader that parses a .json asset into a Template, or gives null; its nodes are
 * checked only when NodeBuilder builds them.
 */
#include "engine/content/Content.h"
#include "engine/content/JsonText.h"
#include "engine/content/Template.h"

namespace engine {
namespace {

std::unique_ptr<Template> LoadTemplate(AssetDatabase& db, const std::string& path, ContentErrors& errors) {
    // Length goes first: on a shorter path size() - 5 would wrap and compare would throw.
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) {
        errors.Add(path, "", "a template is a .json file");
        return nullptr;
    }
    auto root = ReadContentJson(db.Resolve(path), path, errors);
    if (!root) return nullptr;
    // Keeps the unresolved path, which NodeBuilder compares to refuse a template inside itself.
    return std::make_unique<Template>(path, std::move(*root));
}

}  // namespace

void RegisterTemplateLoader(AssetDatabase& db) {
    db.RegisterLoader<Template>(LoadTemplate);
}

}  // namespace engine
