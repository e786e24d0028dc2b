#pragma once
// A mesh asset: triangle data on the CPU, generated at start-up ("meshes/person_body", "meshes/box")
// and uploaded to the renderer on first use. Content names a mesh by its asset path; the short form
// "mesh:box" means "meshes/box".
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/render/MeshData.h"

namespace engine {

class Mesh : public Asset {
public:
    explicit Mesh(MeshData data)
        : data_(std::move(data)),
          bottom_(data_.BoundsMin().y),
          top_(data_.BoundsMax().y),
          centre_((data_.BoundsMin() + data_.BoundsMax()) * 0.5f),
          radius_(glm::length(data_.BoundsMax() - data_.BoundsMin()) * 0.5f) {}
    const MeshData& data() const { return data_; }
    // Lowest and highest y of the vertices, mesh units.
    float bottom() const { return bottom_; }
    float top() const { return top_; }
    // A sphere round every vertex (the centre of the bounding box and half its diagonal), mesh units.
    const glm::vec3& centre() const { return centre_; }
    float radius() const { return radius_; }

    // A coarser version drawn instead when the mesh is further than `distance` metres from the camera
    // (a crowd of a thousand costs the software renderer a fifth of the triangles). Returns it, so that it
    // can be given a coarser one of its own for a greater distance.
    Mesh& SetFar(MeshData far, float distance) {
        far_ = std::make_unique<Mesh>(std::move(far));
        farDistance_ = distance;
        return *far_;
    }
    const Mesh* far() const { return far_.get(); }
    float farDistance() const { return farDistance_; }

private:
    MeshData data_;
    float bottom_;
    float top_;
    glm::vec3 centre_;
    float radius_;
    std::unique_ptr<Mesh> far_;
    float farDistance_ = 0.0f;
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
