/*
 * Builds a list of candidate asset folders from the running program's own path and a configured
 * fallback, then takes the first one that exists. The returned search carries both the hit and the
 * trail of folders tried, which NoAssetsMessage turns into the error text.
 */
#include "app/AssetLocation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace app {
namespace fs = std::filesystem;

namespace {

// The build folder's note of the source tree's assets (one line), or empty.
std::string SourceAssetsNote(const fs::path& folder) {
    std::ifstream in(folder / "crowdburst-source-assets");
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    return line;
}

}  // namespace

AssetSearch FindAssets(const std::string& program) {
    AssetSearch search;
    std::error_code ec;
    const fs::path self = program.empty() ? fs::read_symlink("/proc/self/exe", ec) : fs::path(program);
    std::vector<fs::path> places;
    if (!ec && !self.empty()) {
        const fs::path folder = self.parent_path();
        if (const std::string source = SourceAssetsNote(folder); !source.empty()) places.emplace_back(source);
        // Normalised as text, without touching the disk, so that it can compare equal to the
        // installed path and be skipped there as a repeat.
        places.push_back((folder / CROWDBURST_ASSETS_BESIDE_PROGRAM).lexically_normal());
    }
    places.emplace_back(CROWDBURST_INSTALLED_ASSETS);
    for (const fs::path& place : places) {
        if (std::find(search.looked.begin(), search.looked.end(), place.string()) != search.looked.end())
            continue;
        search.looked.push_back(place.string());
        // The error_code overload returns false for a folder that cannot be examined instead of
        // throwing, so the search moves on.
        if (fs::is_directory(place, ec)) {
            search.root = place.string();
            break;
        }
    }
    return search;
}

std::string NoAssetsMessage(const AssetSearch& search) {
    std::string places;
    for (const std::string& place : search.looked) places += (places.empty() ? "" : ", ") + place;
    return "no assets folder found (looked in " + places + "); give --assets DIR";
}

}  // namespace app
