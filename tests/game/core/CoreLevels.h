#pragma once
// Level templates and a game-scene skeleton for the core tests, as JSON.
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

// A level with `stages` stage cameras plus the overview, one ground per stage (a box collider on the
// play-surface layer 6, only the first enabled) and one target point. The root is named `name`.
inline nlohmann::json LevelJson(const std::string& name, int stages = 1, int pointNumber = 5) {
    using nlohmann::json;
    json cameras = json::array(), grounds = json::array(), cameraRefs = json::array(),
         groundRefs = json::array();
    for (int i = 0; i < stages; ++i) {
        cameras.push_back({{"name", "Stage" + std::to_string(i)}, {"active", i == 0}});
        cameraRefs.push_back("Cameras/Stage" + std::to_string(i));
        json collider = {{"type", "BoxCollider"}, {"enabled", i == 0}};
        grounds.push_back({{"name", "Ground" + std::to_string(i)},
                           {"layer", 6},
                           {"position", {0, 0, 30 * i}},
                           {"components", json::array({collider})}});
        groundRefs.push_back("Grounds/Ground" + std::to_string(i));
    }
    cameras.push_back({{"name", "Overview"}, {"active", false}});
    cameraRefs.push_back("Cameras/Overview");
    return {{"name", name},
            {"components",
             {{{"type", "LevelItem"},
               {"cameraContainer", cameraRefs},
               {"pointNumber", pointNumber},
               {"targeContainer", {"Targets/Target0"}},
               {"GroundContainer", groundRefs}}}},
            {"children",
             {{{"name", "Cameras"}, {"children", cameras}},
              {{"name", "Grounds"}, {"children", grounds}},
              {{"name", "Targets"}, {"children", {{{"name", "Target0"}, {"position", {0, 0, 25}}}}}}}}};
}

// The managers of the game scene in their creation order, a level parent and the given level list.
inline nlohmann::json ManagersJson(const nlohmann::json& levelPaths) {
    using nlohmann::json;
    return json::array({
        {{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}},
        {{"name", "LevelManager"},
         {"components",
          {{{"type", "LevelManager"},
            {"creatLevelPosition", "Levels"},
            {"levelPrefabContainer", levelPaths}}}}},
        {{"name", "PoolManager"}, {"components", {{{"type", "PoolManager"}}}}},
        {{"name", "CameraManager"}, {"components", {{{"type", "CameraManager"}}}}},
        {{"name", "MoneyManager"}, {"components", {{{"type", "MoneyManager"}}}}},
        {{"name", "Levels"}},
    });
}

}  // namespace testing_support
