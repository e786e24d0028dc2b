#pragma once
// The rule of the hand-over between stages: after a clear, input stays off for a few seconds while the
// crowd left from the stage walks on into the next one. Nothing the player cannot answer may break
// those people, so the next stage's hazards stand beyond the farthest the crowd walks before input is
// back.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {
class SceneObject;
}

namespace tools {

// `root` is the level built from `file` (its tree resolved, no step run); `json` is the file's root.
void CheckHandOver(engine::SceneObject& root, const std::string& file, const nlohmann::json& json,
                   engine::ContentErrors& errors);

}  // namespace tools
