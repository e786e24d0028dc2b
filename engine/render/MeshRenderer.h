#pragma once
// Draws a mesh asset at its object's transform with a material.
//
// Content fields: "mesh" ("mesh:person_body", "meshes/box"), "material" (a material asset path),
// "color" (tint multiplied with the material colour; also the whole material when there is none).
// There are no real shadows: a BlobShadowRenderer puts a soft one on the ground.
//
// sharedMaterial() is the material the renderer draws with. material() first gives the renderer its
// own copy of a shared material (copies are kept for the renderer's life, so a copy someone holds
// stays valid) and returns it, so changing it changes only this renderer. SetMaterial(m) and
// SetSharedMaterial(m) both make the renderer draw with `m` itself (a dye door handing its material
// to a person); after SetMaterial, material() hands `m` back as it is, after SetSharedMaterial it
// copies it first. A NoiseDeformer or RippleDeformer on the same object makes the mesh wobble.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

template <class T>
class FieldList;
class NoiseDeformer;
class RippleDeformer;

class MeshRenderer : public Component, public RegistrySlot {
public:
    MeshRef mesh;
    Material* materialAsset = nullptr;  // content field "material"
    glm::vec4 color{1.0f};

    static void DeclareFields(FieldList<MeshRenderer>& f);

    Material* sharedMaterial() const { return materialAsset; }
    void SetSharedMaterial(Material* m);
    Material* material();
    void SetMaterial(Material* m);

    void SetMesh(const Mesh* m) { mesh.mesh = m; }

    // The colour the mesh is drawn with: material colour times tint.
    glm::vec4 DrawColor() const;

    // Set by the deformers on this object.
    NoiseDeformer* noise = nullptr;
    RippleDeformer* ripple = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::unique_ptr<Material>> ownCopies_;
    bool ownCurrent_ = false;  // materialAsset is already this renderer's own
};

// The renderer the person templates use for their bodies; it draws like a MeshRenderer (the
// limbs move as separate child objects driven by the Animator).
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void DeclareFields(FieldList<SkinnedMeshRenderer>& f);
};

}  // namespace engine
