#pragma once
// The content check: loads every scene, template and level under the assets folder the way the game
// does, checks the level rules and the game scene's make-up, and prints one line per problem (file, JSON
// pointer, what was expected) and a summary. Used by tools/check_content and `crowdburst --check-content`.
#include <string>

namespace tools {

// 0 when all is well, 1 when anything is wrong, 2 when the check itself cannot run.
int RunContentCheck(const std::string& assets, bool quiet);

}  // namespace tools
