#pragma once
// Where each object of a level stands in its file, for the content check's problem lines.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace tools {

// Where each object of the level stands in its file: the JSON pointer of the node that made it. Objects
// made inside a template instance are found through the nearest ancestor the file names.
class Pointers {
public:
    using Json = nlohmann::json;

    Pointers(const Json& json, engine::SceneObject& root) : json_(json) { Map(json, root, ""); }

    std::string Of(const engine::SceneObject& object) const {
        for (const engine::Transform* t = &object.transform(); t; t = t->parent())
            if (auto it = at_.find(&t->gameObject()); it != at_.end()) return it->second;
        return "";
    }

    // The pointer of the first `type` entry in the object's own components list, or the object's.
    std::string Component(const engine::SceneObject& object, const std::string& type) const {
        const std::string at = Of(object);
        const int i = ComponentIndex(at, type);
        return i < 0 ? at : at + "/components/" + std::to_string(i);
    }

    // The pointer of `field` where the file sets it on the object's `type` component; the object's
    // pointer when the value comes from its template.
    std::string Field(const engine::SceneObject& object, const std::string& type,
                      const std::string& field) const {
        const std::string at = Of(object);
        const int i = ComponentIndex(at, type);
        if (i < 0 || !Node(at)["components"][i].contains(field)) return at;
        return at + "/components/" + std::to_string(i) + "/" + field;
    }

private:
    const Json& Node(const std::string& at) const {
        return at.empty() ? json_ : json_.at(Json::json_pointer(at));
    }

    int ComponentIndex(const std::string& at, const std::string& type) const {
        const Json& node = Node(at);
        if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
            for (size_t i = 0; i < cs->size(); ++i)
                if ((*cs)[i].is_object() && (*cs)[i].value("type", "") == type) return static_cast<int>(i);
        return -1;
    }

    void Map(const Json& node, engine::SceneObject& object, const std::string& at) {
        at_[&object] = at;
        auto children = node.find("children");
        if (children == node.end() || !children->is_array()) return;
        std::vector<engine::Transform*> kids = object.transform().children();
        for (size_t i = 0; i < children->size(); ++i) {
            const Json& child = (*children)[i];
            if (!child.is_object()) continue;
            const std::string name = child.value("name", "");
            for (engine::Transform*& kid : kids)
                if (kid && kid->gameObject().name() == name && !at_.count(&kid->gameObject())) {
                    Map(child, kid->gameObject(), at + "/children/" + std::to_string(i));
                    kid = nullptr;
                    break;
                }
        }
    }

    const Json& json_;
    std::map<const engine::SceneObject*, std::string> at_;
};

}  // namespace tools
