#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// What to draw in one frame: plain data a higher layer fills and RenderDevice::Render consumes.
// The axes are left-handed: +x right, +y up, +z forward. Nothing here reads a clock: every moving
// part (deformer phases, particle positions) comes in as a value, so the same list always gives
// the same picture.
namespace engine {

// Handles returned by RenderDevice. Zero means "none"; ids are never reused, so a stale id is
// simply skipped.
struct MeshId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(MeshId, MeshId) = default;
};
struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

struct CameraDesc {
    glm::vec3 position{0, 1, -10};
    glm::quat rotation{1, 0, 0, 0};  // identity looks along +z with +y up
    float fovY = 60.0f;              // vertical field of view, degrees
    float nearPlane = 0.3f;          // metres
    float farPlane = 1000.0f;        // metres
};

struct LightDesc {
    glm::vec3 direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.45f));  // the way the light travels
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};
};

// The background: a vertical gradient over the view direction, and distance fog towards `bottom`.
struct SkyDesc {
    glm::vec3 top{0.36f, 0.62f, 0.96f};
    glm::vec3 bottom{0.80f, 0.91f, 1.0f};
    float fogStart = 0.0f;  // metres from the camera; fog is off unless fogEnd > fogStart
    float fogEnd = 0.0f;
    // A flat ground without end under everything (grass, water, sand), drawn with the sky and fading
    // into the fog like the meshes; a strip of `banksColor` lies on it over the x and z ranges of
    // `banks` (min x, max x, min z, max z; none while min >= max).
    bool ground = false;
    float groundHeight = -1.0f;  // world y
    glm::vec3 groundColor{0.45f, 0.76f, 0.36f};
    glm::vec4 banks{0.0f};
    glm::vec3 banksColor{0.60f, 0.84f, 0.45f};
};

enum class WobbleKind : std::uint8_t { None, Noise, Ripple };

// Smooth noise displacement of every vertex, in the mesh's own space.
struct NoiseWobble {
    float frequency = 1.0f;     // spatial: noise cells per mesh unit
    glm::vec3 strength{0.25f};  // largest displacement along each axis, mesh units
    float phase = 0.0f;         // moves the noise; the caller advances it (e.g. 5 per second)
                                // the field drifts by 0.1 noise cell per unit of phase
};

// Circular waves across the mesh, displacing vertices along `axis` (mesh space). The wave is
// amplitude * sin(2pi (r / radius - speed * phase)) with r the distance from the axis, plus a
// straight wave of amplitude2 across the plane's first direction, for a livelier surface.
struct RippleWobble {
    float amplitude = 0.05f;  // mesh units
    float amplitude2 = 0.0f;  // mesh units
    float speed = 1.0f;       // waves per unit of phase
    float radius = 1.0f;      // distance between crests, mesh units
    float phase = 0.0f;       // time in seconds, advanced by the caller
    glm::vec3 axis{0, 0, 1};  // displacement direction, mesh space
};

struct MeshInstance {
    MeshId mesh;
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};  // multiplies the mesh's vertex colours; alpha is used only when transparent
    WobbleKind wobble = WobbleKind::None;
    NoiseWobble noise;    // read when wobble == Noise
    RippleWobble ripple;  // read when wobble == Ripple
    TextureId texture;    // none: plain; else sampled with the mesh uvs, multiplying the colour
    // A material that fills up like a glass: mesh-space y below mix(fillBottom, fillTop, fillLevel)
    // is painted `fillColor`. Off while fillLevel <= 0.
    float fillLevel = 0.0f;
    glm::vec4 fillColor{1.0f};
    float fillBottom = -0.5f;  // mesh units
    float fillTop = 0.5f;
    // Blended with color.a after the opaque scene and the shadows, far ones first, without
    // writing depth (a see-through curtain or glass).
    bool transparent = false;
};

// A soft dark disc lying on the ground under something.
struct BlobShadow {
    glm::vec3 position{0.0f};  // on the ground
    float radius = 0.5f;       // metres
    float opacity = 0.35f;     // darkness at the centre, 0..1
};

// A textured unit quad (xy plane, -0.5..0.5, facing -z) placed by `world`: splashes on the
// ground, decals, signs. Blended over the scene, depth tested.
struct WorldImage {
    glm::mat4 world{1.0f};
    TextureId sprite;  // none: a plain coloured square
    glm::vec4 color{1.0f};
};

// A camera-facing sprite of `size` metres. No sprite: a soft round dot.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.2f;
    glm::vec4 color{1.0f};
    TextureId sprite;
    float rotation = 0.0f;  // degrees, in the screen plane
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

// A text label in the scene, centred on `position`. Faces the camera, or uses `rotation`
// (readable from a camera looking along the rotated +z, like a sign).
struct TextLabel3D {
    glm::vec3 position{0.0f};
    bool faceCamera = true;
    glm::quat rotation{1, 0, 0, 0};
    std::string text;   // UTF-8
    float size = 1.0f;  // height of the font's em, metres
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0, 0, 0, 0};  // alpha 0: no outline
    float outline = 0.0f;                // outline width as a fraction of the em, up to about 0.12
    bool bold = true;
    TextAlign align = TextAlign::Center;
};

// UI: pixels, origin at the top-left corner of the surface, y down.
// Radial: a pie starting at 12 o'clock and growing clockwise.
enum class FillMode : std::uint8_t { Horizontal, Vertical, Radial };

struct UiRect {
    glm::vec2 position{0.0f};  // top-left corner, pixels
    glm::vec2 size{0.0f};      // pixels
    TextureId sprite;          // none: a plain colour
    glm::vec4 color{1.0f};
    float fill = 1.0f;  // 0..1 of the rect shown, from the left (or the bottom, or of a full turn)
    FillMode fillMode = FillMode::Horizontal;
    float rotation = 0.0f;  // degrees, clockwise on screen, about the rect's centre
    // Nine-slice: border widths of the sprite in its own pixels (left, top, right, bottom). When any
    // is above zero the corners keep their shape (drawn `sliceScale` screen pixels per sprite pixel,
    // shrunk to fit small rects), the edges stretch along and the middle stretches both ways, so
    // one rounded panel sprite serves every panel size. Fills clip the sliced picture.
    glm::vec4 slice{0.0f};
    float sliceScale = 1.0f;
};

struct UiText {
    glm::vec2 position{0.0f};  // top-left corner of the layout rect, pixels
    glm::vec2 size{0.0f};      // layout rect, pixels
    std::string text;          // UTF-8; '\n' starts a new line
    float pixelSize = 32.0f;   // em size, pixels
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0, 0, 0, 0};
    float outline = 0.0f;  // fraction of the em, as TextLabel3D::outline
    bool bold = false;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Middle;
    // A drop shadow: the same text (with its outline) in this colour, moved by `shadowOffset`
    // pixels (y down), under the text. Off while the colour's alpha is 0.
    glm::vec4 shadowColor{0, 0, 0, 0};
    glm::vec2 shadowOffset{0.0f, 3.0f};
};

// UI elements are drawn in the order they were added, later ones on top.
using UiElement = std::variant<UiRect, UiText>;

struct DrawList {
    CameraDesc camera;
    LightDesc light;
    SkyDesc sky;
    std::vector<MeshInstance> meshes;
    std::vector<BlobShadow> shadows;
    std::vector<WorldImage> images;
    std::vector<Particle> particles;
    std::vector<TextLabel3D> labels;
    std::vector<UiElement> ui;

    // Empties every list but keeps their memory, so a steady frame does not allocate.
    void Clear();
};

// Camera maths shared by the renderer and by code that maps between the world and the screen.
glm::mat4 ViewMatrix(const CameraDesc& camera);
glm::mat4 ProjectionMatrix(const CameraDesc& camera, float aspect);  // aspect = width / height
// Screen pixel (origin top-left, y down) and depth (0 near .. 1 far) of a world point; depth is
// outside 0..1 for points behind the camera or past the far plane.
glm::vec3 WorldToScreen(const CameraDesc& camera, const glm::vec3& world, int width, int height);
// The world-space ray through a screen pixel: origin on the near plane and unit direction.
void ScreenToRay(const CameraDesc& camera, const glm::vec2& pixel, int width, int height, glm::vec3& origin,
                 glm::vec3& direction);

}  // namespace engine
