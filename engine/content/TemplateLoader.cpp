#include <fstream>
#include <sstream>

#include "engine/content/Content.h"
#include "engine/content/Template.h"

namespace engine {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and why.
std::string WithoutExceptionTag(const std::string& what) {
    if (!what.empty() && what[0] == '[') {
        const size_t end = what.find("] ");
        if (end != std::string::npos) return what.substr(end + 2);
    }
    return what;
}

std::unique_ptr<Template> LoadTemplate(AssetDatabase& db, const std::string& path, ContentErrors& errors) {
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) {
        errors.Add(path, "", "a template is a .json file");
        return nullptr;
    }
    std::ifstream in(db.Resolve(path), std::ios::binary);
    if (!in) {
        errors.Add(path, "", "cannot read the file");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return std::make_unique<Template>(path, nlohmann::json::parse(text.str()));
    } catch (const nlohmann::json::parse_error& e) {
        errors.Add(path, "", "not valid JSON: " + WithoutExceptionTag(e.what()));
        return nullptr;
    }
}

}  // namespace

void RegisterTemplateLoader(AssetDatabase& db) {
    db.RegisterLoader<Template>(LoadTemplate);
}

}  // namespace engine
