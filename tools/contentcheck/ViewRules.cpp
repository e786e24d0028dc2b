#include "tools/contentcheck/ViewRules.h"

namespace tools {

void CheckViews(engine::SceneObject&, const std::string&, const nlohmann::json&, engine::ContentErrors&) {}

}  // namespace tools
