/*
 * Rewrites only a leading prefix: "mesh:box" becomes "meshes/box" and full paths pass through.
 */
#include "engine/render/Mesh.h"

namespace engine {

std::string MeshAssetPath(const std::string& name) {
    constexpr std::string_view kShort = "mesh:";
    if (name.compare(0, kShort.size(), kShort) == 0) return "meshes/" + name.substr(kShort.size());
    return name;
}

}  // namespace engine
