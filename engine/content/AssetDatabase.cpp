/*
 * Turns asset paths into loaded assets and keeps them in a cache keyed by normalized path.
 * LoadUntyped checks the path, looks in the cache, then finds the loader for the type, the file
 * and where its links lead, and hands what the loader returns to Store. Generated assets enter
 * through Store as well, so a load of their name finds them before the disk is touched.
 */
#include "engine/content/AssetDatabase.h"

#include <filesystem>

#include "engine/content/AssetPath.h"
#include "engine/content/TypeNames.h"

namespace engine {

// Trailing slashes go because paths are joined as root_ + "/" + key: "assets//" becomes "assets",
// while a lone "/" stays.
AssetDatabase::AssetDatabase(std::string assetsRoot) : root_(std::move(assetsRoot)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

bool AssetDatabase::IsSafePath(const std::string& path) {
    return asset_path::Check(path) == asset_path::Problem::None;
}

std::string AssetDatabase::Resolve(const std::string& path) const {
    if (!IsSafePath(path)) return {};
    return root_ + "/" + asset_path::Normalize(path);
}

bool AssetDatabase::InsideRoot(const std::string& file, std::string& target) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return true;  // nothing to follow: the read that comes next says what is wrong
    const fs::path root = fs::canonical(root_, ec);
    if (ec) return true;
    target = real.string();
    // Compares whole components, not text: with the root /data/assets, a file in /data/assets2 is
    // refused although its path begins with the same characters.
    auto r = root.begin();
    auto f = real.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == real.end() || *r != *f) return false;
    return true;
}

void AssetDatabase::Store(const std::string& name, std::unique_ptr<Asset> asset) {
    const std::string key = IsSafePath(name) ? asset_path::Normalize(name) : name;
    asset->path_ = key;
    assets_[key] = std::move(asset);
}

Asset* AssetDatabase::LoadUntyped(std::type_index type, const std::string& path, ContentErrors& errors,
                                  const std::string& fromFile, const std::string& pointer) {
    const auto problem = asset_path::Check(path);
    if (problem != asset_path::Problem::None) {
        errors.Add(fromFile, pointer, asset_path::Describe(problem, path));
        return nullptr;
    }
    const std::string key = asset_path::Normalize(path);
    // The type is not compared here; the dynamic_cast in Load reports a cached asset of another
    // kind.
    if (auto it = assets_.find(key); it != assets_.end()) return it->second.get();

    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        errors.Add(fromFile, pointer,
                   "asset '" + path + "': no loader for " + TypeLabelOf(type) + " assets is registered");
        return nullptr;
    }
    const std::string file = root_ + "/" + key;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        errors.Add(fromFile, pointer, "no asset file '" + key + "' in the assets folder " + root_);
        return nullptr;
    }
    // A link inside the folder may lead anywhere; what it leads to must be in the folder too.
    if (std::string target; !InsideRoot(file, target)) {
        errors.Add(fromFile.empty() ? key : fromFile, pointer,
                   "asset '" + key + "' is a link to '" + asset_path::Shown(target) +
                       "', outside the assets folder; copy the file into the folder instead");
        return nullptr;
    }
    std::unique_ptr<Asset> asset = loader->second(*this, key, errors);
    // Nothing is stored on failure, so the next request for this key runs the loader again.
    if (!asset) return nullptr;  // the loader said why
    Asset* raw = asset.get();
    Store(key, std::move(asset));
    return raw;
}

}  // namespace engine
