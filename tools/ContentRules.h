#pragma once
// The rules a level and the game scene must follow beyond what the loader checks, for check_content.
// A level is played in stages: each has its own camera and ground, and the last camera is the overview
// shown when the level is loaded; people walk to the last target point; the player starts with moves.
#include <map>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/LevelItem.h"

namespace tools {

using engine::Json;

// The "type" of a component entry when it is a string (the loader reports any other), else "".
inline std::string ComponentType(const Json& entry) {
    if (!entry.is_object()) return "";
    auto type = entry.find("type");
    return type != entry.end() && type->is_string() ? type->get<std::string>() : "";
}

// The JSON pointer of the first component entry of `type` on a file's root node ("/components/2"), or "".
inline std::string RootComponentPointer(const Json& root, const std::string& type) {
    if (!root.is_object()) return "";
    auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return "";
    for (size_t i = 0; i < components->size(); ++i) {
        const Json& entry = (*components)[i];
        if (ComponentType(entry) == type) return "/components/" + std::to_string(i);
    }
    return "";
}

// The level rules, on a level built from `file` (its tree fully resolved, no step run).
inline void CheckLevel(engine::SceneObject& root, const std::string& file, const Json& json,
                       engine::ContentErrors& errors) {
    auto* item = root.GetComponent<game::LevelItem>();
    if (!item) {
        errors.Add(file, "", "expected a LevelItem on the level's root object");
        return;
    }
    const std::string at = RootComponentPointer(json, "LevelItem");
    auto error = [&](const std::string& field, const std::string& message) {
        errors.Add(file, at + "/" + field, message);
    };

    const auto& cameras = item->cameraContainer;
    if (cameras.size() < 2)
        error("cameraContainer",
              "expected at least two cameras (the first stage's, then the overview), got " +
                  std::to_string(cameras.size()));
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (!cameras[i])
            error("cameraContainer/" + std::to_string(i), "expected a camera, got null");
        else if (!cameras[i]->GetComponent<engine::VirtualCamera>())
            error("cameraContainer/" + std::to_string(i),
                  "expected a virtual camera; '" + cameras[i]->name() + "' has no VirtualCamera");
    }

    // Every camera but the overview is a stage, and each stage stands on its own ground.
    const size_t stages = cameras.empty() ? 0 : cameras.size() - 1;
    const auto& grounds = item->GroundContainer;
    if (grounds.size() < stages)
        error("GroundContainer", "expected a ground for each of the " + std::to_string(stages) +
                                     " stages, got " + std::to_string(grounds.size()));
    for (size_t i = 0; i < grounds.size(); ++i)
        if (!grounds[i])
            error("GroundContainer/" + std::to_string(i), "expected a ground collider, got null");

    const auto& targets = item->targeContainer;
    if (targets.empty())
        error("targeContainer", "expected at least one target point (people walk to the last)");
    for (size_t i = 0; i < targets.size(); ++i)
        if (!targets[i]) error("targeContainer/" + std::to_string(i), "expected a target point, got null");

    if (item->pointNumber < 1)
        error("pointNumber",
              "expected at least one move at the start, got " + std::to_string(item->pointNumber));
}

// The game scene holds each manager once, and the UI canvas with its panel registry.
inline void CheckGameScene(const std::vector<engine::SceneObject*>& roots, const std::string& file,
                           const engine::ComponentRegistry& registry, engine::ContentErrors& errors) {
    std::map<std::string, int> counts;
    std::vector<engine::SceneObject*> stack(roots.begin(), roots.end());
    while (!stack.empty()) {
        engine::SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components()) ++counts[registry.NameOf(*c)];
        for (engine::Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
    }
    for (const char* manager : {"GameManager", "LevelManager", "MoneyManager", "PoolManager", "PointManager",
                                "CameraManager", "AnimationManager", "UIManager"}) {
        if (!registry.Find(manager)) continue;  // not part of this build yet
        const int n = counts[manager];
        if (n != 1)
            errors.Add(file, "/objects",
                       std::string("expected exactly one ") + manager + " in the game scene, got " +
                           std::to_string(n));
    }
    bool canvas = false;
    for (engine::SceneObject* root : roots) canvas = canvas || root->name() == "Canvas_UIManager";
    if (!canvas)
        errors.Add(file, "/objects", "expected a root object named \"Canvas_UIManager\" (the UI canvas)");
}

// The level templates the game scene's LevelManager plays, from the scene file: at least one. Returns
// their asset paths.
inline std::vector<std::string> CheckLevelList(const Json& scene, const std::string& file,
                                               engine::ContentErrors& errors) {
    std::vector<std::string> levels;
    const Json* objects = scene.is_object() && scene.contains("objects") ? &scene["objects"] : nullptr;
    if (!objects || !objects->is_array()) return levels;
    std::vector<std::pair<const Json*, std::string>> stack;
    for (size_t i = 0; i < objects->size(); ++i)
        stack.push_back({&(*objects)[i], "/objects/" + std::to_string(i)});
    while (!stack.empty()) {
        auto [node, pointer] = stack.back();
        stack.pop_back();
        if (!node->is_object()) continue;
        if (auto cs = node->find("components"); cs != node->end() && cs->is_array())
            for (size_t i = 0; i < cs->size(); ++i) {
                const Json& c = (*cs)[i];
                if (ComponentType(c) != "LevelManager") continue;
                auto list = c.find("levelPrefabContainer");
                if (list == c.end() || !list->is_array() || list->empty())
                    errors.Add(file, pointer + "/components/" + std::to_string(i) + "/levelPrefabContainer",
                               "expected at least one level template");
                else
                    for (const Json& level : *list)
                        if (level.is_string()) levels.push_back(level.get<std::string>());
            }
        if (auto children = node->find("children"); children != node->end() && children->is_array())
            for (size_t i = 0; i < children->size(); ++i)
                stack.push_back({&(*children)[i], pointer + "/children/" + std::to_string(i)});
    }
    return levels;
}

}  // namespace tools
