#pragma once
// The content check: loads every scene, template and level under the assets folder the way the game
// does, checks the level rules and the game scene's make-up, and prints one line per problem (file, JSON
// pointer, what was expected) and a summary. Used by tools/check_content and `crowdburst --check-content`.
#include <string>
#include <vector>

#include "engine/content/Content.h"

namespace tools {

struct ContentReport {
    int files = 0;                      // scenes, templates and levels looked at
    std::vector<std::string> problems;  // one line each ("content: assets/FILE:POINTER: ..."), no repeats
};

// Checks every scene, template and level under `assets` with `content` (the folder it loads from),
// building each into `scene` without running a step and removing it again. The game runs this at
// start-up; the loaded files stay in the asset cache for the game to use.
ContentReport CheckAllContent(engine::Content& content, engine::Scene& scene, const std::string& assets);

// 0 when all is well, 1 when anything is wrong, 2 when the check itself cannot run.
int RunContentCheck(const std::string& assets, bool quiet);

}  // namespace tools
