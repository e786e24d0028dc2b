/*
 * Finds the asset folder from the program's own path, and falls back to the source tree's assets
 * when that path cannot be read or has no installed folder beside it.
 */
#include "app/AssetLocation.h"

#include <filesystem>

namespace app {

std::string DefaultAssetRoot(const std::string& program) {
    std::error_code ec;
    const std::filesystem::path self = program.empty() ? std::filesystem::read_symlink("/proc/self/exe", ec)
                                                       : std::filesystem::path(program);
    if (!ec && !self.empty()) {
        const std::filesystem::path installed = self.parent_path() / ".." / "share" / "crowdburst" / "assets";
        // Normalizing folds the bin/.. step away: /usr/bin/crowdburst gives
        // /usr/share/crowdburst/assets.
        if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal().string();
    }
    return CROWDBURST_SOURCE_ASSETS;
}

}  // namespace app
