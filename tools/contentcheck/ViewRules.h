#pragma once
// The rules of what a player sees of a level: at every stage camera the people and the targets' numbers
// are big enough to read on a phone (540 x 960): a person at least 12 px tall at the target, the target's
// digits at least 24 px.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {
class SceneObject;
}

namespace tools {

void CheckViews(engine::SceneObject& root, const std::string& file, const nlohmann::json& json,
                engine::ContentErrors& errors);

}  // namespace tools
