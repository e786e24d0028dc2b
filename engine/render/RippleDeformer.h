#pragma once
// Makes the mesh of the MeshRenderer on the same object ripple: circular waves spreading from the
// gizmo's centre, displacing vertices along the gizmo's up axis. `gizmoRotation` (Euler degrees,
// in mesh space) turns the gizmo: (-90, 0, 0) makes a door standing in the xy plane ripple along z.
// `amplitude` is the circular wave's height, `amplitude2` a second straight wave across the
// surface, `radius` the distance between crests, `speed` waves per second while `animate` is on.
// Lengths are metres whatever the object's scale (a unit quad scaled into a 7 m door gets crests
// 2.2 m apart). The displacement is done by the renderer.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class FieldList;

class RippleDeformer : public Component {
public:
    glm::vec3 gizmoRotation{0.0f};
    float amplitude = 0.0f;
    float amplitude2 = 0.0f;
    bool animate = false;
    float speed = 1.0f;
    float radius = 1.0f;
    float phase = 0.0f;  // seconds of animation so far

    static void DeclareFields(FieldList<RippleDeformer>& f);

    // The mesh-space direction vertices move along.
    glm::vec3 Axis() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace engine
