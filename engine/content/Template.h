#pragma once
// A template (prefab): a parsed object tree from a JSON file under assets/, instantiated at run time.
//
// Node format (every key optional):
//   "name", "active" (true), "layer" (0..31), "tag",
//   "position", "rotation" (Euler degrees), "scale"            the local pose,
//   "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"
//                       a UI rectangle (RectTransform); any of them, "rect": true, or a UI parent makes one,
//   "components": [ { "type": "Targe", "enabled": true, <field>: <value>, ... } ],
//   "children": [ <node>, ... ],
//   "template": "templates/x.json"   a nested instance; the node's other keys override its root:
//                       "components" entries edit the instance's first component of their type (or add
//                       one), "children" are added, and "overrides": { "path/inside": { <node keys> } }
//                       edits objects inside the instance.
// References to objects in the same file are paths from the file's root ("Cameras/Overview"; in a scene
// file from a root's name); inside a nested template they are paths from that template's root. Assets
// are asset paths ("templates/person_blue.json").
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/Asset.h"

namespace engine {

class Template : public Asset {
public:
    Template(std::string file, nlohmann::json root) : file_(std::move(file)), root_(std::move(root)) {}
    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return root_; }
    // New content for the same file (live reload); objects built from the old content keep it.
    void Replace(nlohmann::json root) { root_ = std::move(root); }

private:
    std::string file_;
    nlohmann::json root_;
};

}  // namespace engine
