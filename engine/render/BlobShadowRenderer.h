#pragma once
// A soft round shadow on the ground (y = 0) under its object, for people and balls. Its radius is
// `size` times the object's horizontal scale, so an inflating ball's shadow grows with it; it fades
// as the object rises above `fadeHeight`. With `onlyWhenVisible` (the default) the shadow is drawn
// only while one of the mesh renderers on the object or below it is drawn, so a burst ball or a
// broken person whose meshes are hidden leaves no shadow behind.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

template <class T>
class FieldList;
class MeshRenderer;

class BlobShadowRenderer : public Component, public RegistrySlot {
public:
    float size = 0.5f;  // radius in metres at scale 1
    float opacity = 0.35f;
    float groundHeight = 0.0f;
    float fadeHeight = 6.0f;
    bool onlyWhenVisible = true;

    static void DeclareFields(FieldList<BlobShadowRenderer>& f);

    // False when onlyWhenVisible is on and none of the object's mesh renderers is drawn.
    bool HasVisibleCaster() const;

    void Create() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<MeshRenderer>> casters_;  // the mesh renderers below the object, found at creation
};

}  // namespace engine
