#pragma once
// Makes the mesh of the MeshRenderer on the same object wobble with smooth noise: every vertex is
// displaced by up to `strength` (mesh units, per axis). `frequency` is how fast the noise moves: its
// phase advances by `frequency` per second while `animate` is on. `scale` is the spatial size of
// the noise: cells per mesh unit. The displacement is done by the renderer.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class FieldList;

class NoiseDeformer : public Component {
public:
    float frequency = 1.0f;
    glm::vec3 strength{0.0f};
    bool animate = false;
    float scale = 1.0f;
    float phase = 0.0f;

    static void DeclareFields(FieldList<NoiseDeformer>& f);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace engine
