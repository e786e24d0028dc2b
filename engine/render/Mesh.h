#pragma once
// A mesh asset: triangle data on the CPU, generated at start-up ("meshes/person_body", "meshes/box")
// and uploaded to the renderer on first use. Content names a mesh by its asset path; the short form
// "mesh:box" means "meshes/box".
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/render/MeshData.h"

namespace engine {

class Mesh : public Asset {
public:
    explicit Mesh(MeshData data)
        : data_(std::move(data)), bottom_(data_.BoundsMin().y), top_(data_.BoundsMax().y) {}
    const MeshData& data() const { return data_; }
    // Lowest and highest y of the vertices, mesh units.
    float bottom() const { return bottom_; }
    float top() const { return top_; }

private:
    MeshData data_;
    float bottom_;
    float top_;
};

// "mesh:x" -> "meshes/x"; other names unchanged.
std::string MeshAssetPath(const std::string& name);

// A mesh field in content: an asset path (or "mesh:x"), or null for none.
struct MeshRef {
    const Mesh* mesh = nullptr;
};

template <>
struct FieldCodec<MeshRef> {
    static void Read(const Json& v, MeshRef& out, const FieldPlace& place) {
        if (v.is_null()) {
            out.mesh = nullptr;
            return;
        }
        if (!v.is_string()) {
            place.Error("expected a mesh name such as \"mesh:box\" or \"meshes/box\"");
            return;
        }
        out.mesh = place.context->assets().Load<Mesh>(MeshAssetPath(v.get<std::string>()),
                                                      place.context->errors(), place.file, place.pointer);
    }
};

}  // namespace engine
