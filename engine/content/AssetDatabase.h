#pragma once
// The assets of the run: loaded once from files under the assets folder, or registered by code that
// generates them (meshes, sprites). Paths are relative to the assets folder; a path that is absolute or
// would leave the folder ("../x") is refused.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"

namespace engine {

class AssetDatabase : public std::enable_shared_from_this<AssetDatabase> {
public:
    explicit AssetDatabase(std::string assetsRoot);

    const std::string& root() const { return root_; }

    // Loader for asset type T from a file path; it reports problems to `errors` and returns nullptr.
    template <class T>
    using Loader =
        std::function<std::unique_ptr<T>(AssetDatabase& db, const std::string& path, ContentErrors& errors)>;
    template <class T>
    void RegisterLoader(Loader<T> loader) {
        loaders_[std::type_index(typeid(T))] = [loader](AssetDatabase& db, const std::string& path,
                                                        ContentErrors& errors) -> std::unique_ptr<Asset> {
            return loader(db, path, errors);
        };
    }

    // Adds a generated asset under `name`; it wins over a file of that name.
    template <class T>
    T* Register(const std::string& name, std::unique_ptr<T> asset) {
        T* raw = asset.get();
        Store(name, std::move(asset));
        return raw;
    }

    // The asset at `path`, loading it at its first use. nullptr (with an error in `errors`) when the
    // path is unsafe, missing, of another type, or fails to load.
    template <class T>
    T* Load(const std::string& path, ContentErrors& errors, const std::string& fromFile = {},
            const std::string& pointer = {}) {
        Asset* asset = LoadUntyped(std::type_index(typeid(T)), path, errors, fromFile, pointer);
        if (!asset) return nullptr;
        T* typed = dynamic_cast<T*>(asset);
        if (!typed) errors.Add(fromFile, pointer, "asset '" + path + "' is not of the expected kind");
        return typed;
    }
    // Convenience for code: logs errors and returns nullptr on failure.
    template <class T>
    T* Load(const std::string& path) {
        ContentErrors errors;
        T* asset = Load<T>(path, errors);
        errors.LogAll();
        return asset;
    }

    // Full file path of an asset path, or empty when the path is unsafe (absolute or leaving the folder).
    std::string Resolve(const std::string& path) const;
    static bool IsSafePath(const std::string& path);

private:
    void Store(const std::string& name, std::unique_ptr<Asset> asset);
    // Whether `file` (under the root) is in the assets folder once links are followed; `target` is
    // where it leads.
    bool InsideRoot(const std::string& file, std::string& target) const;
    Asset* LoadUntyped(std::type_index type, const std::string& path, ContentErrors& errors,
                       const std::string& fromFile, const std::string& pointer);

    using AnyLoader =
        std::function<std::unique_ptr<Asset>(AssetDatabase&, const std::string&, ContentErrors&)>;
    std::string root_;
    std::unordered_map<std::type_index, AnyLoader> loaders_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
};

}  // namespace engine
