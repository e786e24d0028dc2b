#pragma once
// A text label in the 3-D scene (counts over balls and targets), centred on its object's position.
// This component only holds the label's data; the renderer reads it every frame and draws it,
// facing the camera unless `faceCamera` is off (then it reads like a sign from the object's -z side,
// i.e. for a camera looking along the object's +z axis).
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class FieldList;

enum class TextMeshAlign { Left = 0, Center = 1, Right = 2 };

class TextMesh : public Component {
public:
    std::string text;            // UTF-8
    float characterSize = 1.0f;  // em height, metres (multiplied by the object's world scale y)
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no outline
    float outline = 0.0f;                            // fraction of the em
    bool bold = true;
    bool faceCamera = true;
    TextMeshAlign alignment = TextMeshAlign::Center;

    static void DeclareFields(FieldList<TextMesh>& f);
};

}  // namespace engine
