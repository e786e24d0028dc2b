#pragma once
// Where the game's assets are when --assets does not say. In order:
//  1. a program run from its own build folder: the source tree's assets, named by the file
//     `crowdburst-source-assets` the build writes beside the program (nothing else knows the source tree,
//     so an installed program never looks there);
//  2. beside an installed program: the data folder at its place relative to the program's folder
//     (<prefix>/games/crowdburst -> <prefix>/share/games/crowdburst/assets), wherever the prefix is put;
//  3. where the packager said the data folder is (the install prefix the build was configured with).
#include <string>
#include <vector>

namespace app {

struct AssetSearch {
    std::string root;                 // the assets folder found; empty when there is none
    std::vector<std::string> looked;  // every folder looked at, in order
};

// `program` is the path of the running program (empty: ask the system).
AssetSearch FindAssets(const std::string& program = {});

// "no assets folder found (looked in A, B); give --assets DIR".
std::string NoAssetsMessage(const AssetSearch& search);

}  // namespace app
