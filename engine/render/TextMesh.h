#pragma once
// A text label in the 3-D scene (the count on a ball, a target's number, an enemy group's count),
// centred on its object's position. It faces the camera when `faceCamera` is on; otherwise it
// stands like a sign in its object's xy plane, upright along the object's up axis, and is read
// from whichever side the camera is on (never mirrored), so a label turned by LookForCamera reads
// right. The object's scale multiplies `size`, so a label whose transform is tweened to scale 0
// disappears.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

template <class T>
class FieldList;

class TextMesh : public Component, public RegistrySlot {
public:
    std::string text;
    glm::vec4 color{1.0f};
    float size = 1.0f;  // em height in metres
    bool faceCamera = false;
    bool bold = true;
    glm::vec4 outlineColor{0.1f, 0.1f, 0.2f, 1.0f};
    float outline = 0.08f;  // fraction of the em; 0 for none

    static void DeclareFields(FieldList<TextMesh>& f);

    void SetText(std::string value) { text = std::move(value); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
