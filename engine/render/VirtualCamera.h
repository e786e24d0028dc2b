#pragma once
// A virtual camera: a candidate view (its object's position and rotation, and a field of view).
// The CameraBrain picks the live one among the active, enabled virtual cameras: the highest
// priority, and among equals the most recently activated. Switching views is done by activating
// and deactivating virtual camera objects (or changing priorities); the brain blends.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

template <class T>
class FieldList;

// What a camera shows, as blended by the brain.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;
};

class VirtualCamera : public Component, public RegistrySlot {
public:
    int priority = 10;
    float fieldOfView = 60.0f;

    static void DeclareFields(FieldList<VirtualCamera>& f);

    CameraState State() const;
    std::uint64_t activation() const { return activation_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t activation_ = 0;
};

}  // namespace engine
