#pragma once
// A template (prefab): a parsed object tree from a JSON file under assets/, instantiated at run time.
//
// Node format: { "name", "active", "layer", "tag", "position", "rotation" (Euler degrees), "scale",
//   "rect": { "anchorMin", "anchorMax", "pivot", "size", "position" } (makes a UI rectangle),
//   "components": [ { "type": "Targe", <field>: <value>, ... } ],
//   "children": [ <node>, ... ],
//   "template": "templates/x.json"   (a nested instance; the node's other keys override it) }
// References to objects in the same file are paths from the file's root ("Cameras/Overview");
// assets are asset paths ("templates/person_blue.json").
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/Asset.h"

namespace engine {

class Template : public Asset {
public:
    Template(std::string file, nlohmann::json root) : file_(std::move(file)), root_(std::move(root)) {}
    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return root_; }

private:
    std::string file_;
    nlohmann::json root_;
};

}  // namespace engine
