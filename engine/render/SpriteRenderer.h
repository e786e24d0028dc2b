#pragma once
// A sprite drawn as a quad in the scene: splashes on the ground, signs. The quad lies in the
// object's xy plane (size in metres, times the object's scale) facing -z; rotate the object
// (90, 0, 0) to lay it flat on the ground. Colour alpha fades it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

template <class T>
class FieldList;
class Sprite;

class SpriteRenderer : public Component, public RegistrySlot {
public:
    const Sprite* sprite = nullptr;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f, 1.0f};

    static void DeclareFields(FieldList<SpriteRenderer>& f);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
