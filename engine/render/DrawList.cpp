/*
 * Empties the per-frame draw lists and holds the camera maths for left-handed axes with clip depth
 * -1..1. WorldToScreen and ScreenToRay build on the same two matrices, one forwards and one
 * through their inverse, so they have to agree on the pixel convention.
 */
#include "engine/render/DrawList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void DrawList::Clear() {
    meshes.clear();
    shadows.clear();
    images.clear();
    particles.clear();
    labels.clear();
    ui.clear();
}

glm::mat4 ViewMatrix(const CameraDesc& camera) {
    const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
    return glm::lookAtLH(camera.position, camera.position + forward, up);
}

glm::mat4 ProjectionMatrix(const CameraDesc& camera, float aspect) {
    return glm::perspectiveLH_NO(glm::radians(camera.fovY), aspect > 0 ? aspect : 1.0f, camera.nearPlane,
                                 camera.farPlane);
}

glm::vec3 WorldToScreen(const CameraDesc& camera, const glm::vec3& world, int width, int height) {
    const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    const glm::vec4 clip = ProjectionMatrix(camera, aspect) * ViewMatrix(camera) * glm::vec4(world, 1.0f);
    // In this projection w is the distance along forward, so this also keeps the division below
    // from meeting zero.
    if (clip.w <= 0.0f) return {0, 0, -1};  // behind the camera
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // y is flipped because pixels count downwards: ndc y = 1 gives row 0. Depth moves from -1..1
    // to 0..1.
    return {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height, ndc.z * 0.5f + 0.5f};
}

void ScreenToRay(const CameraDesc& camera, const glm::vec2& pixel, int width, int height, glm::vec3& origin,
                 glm::vec3& direction) {
    const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    const glm::mat4 inv = glm::inverse(ProjectionMatrix(camera, aspect) * ViewMatrix(camera));
    const glm::vec2 ndc(pixel.x / (width > 0 ? width : 1) * 2.0f - 1.0f,
                        1.0f - pixel.y / (height > 0 ? height : 1) * 2.0f);
    // The pixel is unprojected at both ends of the depth range, and each result needs its own
    // division by w before the two can be subtracted.
    const glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    origin = glm::vec3(nearPoint) / nearPoint.w;
    direction = glm::normalize(glm::vec3(farPoint) / farPoint.w - origin);
}

}  // namespace engine
