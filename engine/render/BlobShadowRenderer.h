#pragma once
// A soft round shadow on the ground (y = 0) under its object, for people and balls. Its radius is
// `size` times the object's horizontal scale, so an inflating ball's shadow grows with it; it fades
// as the object rises above `fadeHeight`.
#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

template <class T>
class FieldList;

class BlobShadowRenderer : public Component, public RegistrySlot {
public:
    float size = 0.5f;  // radius in metres at scale 1
    float opacity = 0.35f;
    float groundHeight = 0.0f;
    float fadeHeight = 6.0f;

    static void DeclareFields(FieldList<BlobShadowRenderer>& f);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
