#pragma once
// Where the game's assets are when --assets does not say: beside an installed program
// (<prefix>/bin/crowdburst -> <prefix>/share/crowdburst/assets, wherever the prefix is), else the
// source tree the program was built from.
#include <string>

namespace app {

// `program` is the path of the running program (empty: ask the system).
std::string DefaultAssetRoot(const std::string& program = {});

}  // namespace app
