/*
 * Registers cameras with the engine's RenderRegistry while they are enabled, picks the main one
 * from that list, and maps points between the screen and the world. Desc() and Sky() copy the
 * current transform and fields on each call, so nothing is cached between frames.
 * WorldToScreenPoint projects with the matrices made from Desc(), while ScreenToWorldPoint works
 * straight from the field of view and aspect, and ScreenPointToRay builds on it. Pixel sizes come
 * from Screen, so results follow its current size.
 */
#include "engine/render/Camera.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Camera::DeclareFields(FieldList<Camera>& f) {
    // ScreenToWorldPoint scales by the tangent of half this angle, which is 0 at 0 degrees and
    // grows without bound towards 180.
    f.Field("fieldOfView", &Camera::fieldOfView, Above(0).Below(180));
    f.Field("nearClipPlane", &Camera::nearClipPlane);
    f.Field("farClipPlane", &Camera::farClipPlane);
    f.Field("skyTop", &Camera::skyTop, Between(0, 1));
    f.Field("skyBottom", &Camera::skyBottom, Between(0, 1));
    f.Field("fogStart", &Camera::fogStart);
    f.Field("fogEnd", &Camera::fogEnd);
    f.Field("ground", &Camera::ground);
    f.Field("groundHeight", &Camera::groundHeight);
    f.Field("groundColor", &Camera::groundColor, Between(0, 1));
    f.Field("banks", &Camera::banks);
    f.Field("banksColor", &Camera::banksColor, Between(0, 1));
}

void Camera::OnEnable() {
    RenderRegistry::Of(scene().engine()).cameras.Add(this);
}
void Camera::OnDisable() {
    RenderRegistry::Of(scene().engine()).cameras.Remove(this);
}

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    const RenderRegistry* registry = Engine::Current().GetService<RenderRegistry>();
    if (!registry) return nullptr;
    // The earliest created tagged camera, else the earliest created camera: independent of the
    // order cameras were switched on and off in.
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : registry->cameras.items) {
        // Two cameras on the same object have equal ids; the strict comparison then keeps the one
        // met first.
        if (!any || c->gameObject().id() < any->gameObject().id()) any = c;
        if (c->gameObject().CompareTag("MainCamera") &&
            (!tagged || c->gameObject().id() < tagged->gameObject().id()))
            tagged = c;
    }
    return tagged ? tagged : any;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    // Both sizes become floats before the division; as integers, 1920 / 1080 would give 1.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

CameraDesc Camera::Desc() const {
    CameraDesc d;
    d.position = transform().position();
    d.rotation = transform().rotation();
    d.fovY = fieldOfView;
    d.nearPlane = nearClipPlane;
    d.farPlane = farClipPlane;
    return d;
}

SkyDesc Camera::Sky() const {
    SkyDesc s;
    s.top = skyTop;
    s.bottom = skyBottom;
    s.fogStart = fogStart;
    s.fogEnd = fogEnd;
    s.ground = ground;
    s.groundHeight = groundHeight;
    s.groundColor = groundColor;
    s.banks = banks;
    s.banksColor = banksColor;
    return s;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ProjectionMatrix(Desc(), aspect()) * ViewMatrix(Desc()) * glm::vec4(world, 1.0f);
    // Distance along forward, not the projected depth, so the result can be passed back to
    // ScreenToWorldPoint as it is.
    const float depth = glm::dot(world - transform().position(), transform().forward());
    // Points behind the camera project through the eye mirrored; dividing by |w| keeps x and y
    // finite and on the side they lie, which is what callers that clamp to the screen expect.
    const float w = std::abs(clip.w) > 1e-6f ? std::abs(clip.w) : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Maps -1..1 to 0..size, so 0 lands at pixel 960 of a 1920 wide screen. y needs no flip
    // because the origin is at the bottom.
    return {(ndc.x * 0.5f + 0.5f) * pixelWidth(), (ndc.y * 0.5f + 0.5f) * pixelHeight(), depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float ndcX = screen.x / pixelWidth() * 2.0f - 1.0f;
    const float ndcY = screen.y / pixelHeight() * 2.0f - 1.0f;
    // Half the view's height at distance 1: a 90 degree field of view gives 1, so at depth 5 the
    // top edge lies 5 metres above the axis.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // View space point at forward distance z (left-handed: +z forward).
    const glm::vec3 view(ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return transform().position() + transform().rotation() * view;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    // Depth 1 replaces screen.z because a depth of 0 would return the camera's own position and
    // leave no direction.
    const glm::vec3 onePlane = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return Ray(transform().position(), onePlane - transform().position());
}

}  // namespace engine
