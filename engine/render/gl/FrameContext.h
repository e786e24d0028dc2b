#pragma once

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

namespace engine::gl {

// What every pass needs to know about the frame being drawn.
struct FrameContext {
    const DrawList* list = nullptr;
    int width = 0, height = 0;  // pixels
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    RenderStats* stats = nullptr;
};

}  // namespace engine::gl
