#pragma once
// A perspective camera at its object's transform, looking along the object's forward (+z) axis.
//
// Screen points are pixels with the origin at the BOTTOM-LEFT of the screen (y up), over the screen
// size of engine/platform/Screen; their z is the distance in metres along the camera's forward axis.
//
// Camera::main() is the earliest created active, enabled camera tagged "MainCamera", else the earliest
// created active, enabled camera, else nullptr. A CameraBrain on the same object moves it to the live
// virtual camera.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

template <class T>
class FieldList;

class Camera : public Component, public RegistrySlot {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000.0f;
    // The background gradient and fog.
    glm::vec3 skyTop{0.36f, 0.62f, 0.96f};
    glm::vec3 skyBottom{0.80f, 0.91f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    // The ground drawn with the sky (SkyDesc): off unless `ground`.
    bool ground = false;
    float groundHeight = -1.0f;
    glm::vec3 groundColor{0.45f, 0.76f, 0.36f};
    glm::vec4 banks{0.0f};
    glm::vec3 banksColor{0.60f, 0.84f, 0.45f};

    static void DeclareFields(FieldList<Camera>& f);

    static Camera* main();

    // Pixels (bottom-left origin) and depth along forward. A point behind the camera gets a
    // negative z.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at screen pixel (x, y) and depth z along forward.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the camera's position through a screen pixel (z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // The camera as the renderer takes it.
    CameraDesc Desc() const;
    SkyDesc Sky() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
