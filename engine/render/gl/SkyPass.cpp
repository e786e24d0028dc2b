/*
 * Draws the sky, and an optional flat ground with a rectangle of a second colour on it, in one
 * draw call with no vertex data. Init builds the program and must succeed before Draw, which
 * copies the frame's sky settings into uniforms. The fragment shader then rebuilds a view ray for
 * each pixel and picks its colour from that ray.
 */
#include "engine/render/gl/SkyPass.h"

#include "engine/render/gl/Gl.h"

namespace engine::gl {
namespace {

// Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), so the one triangle overshoots the
// screen and covers it without a diagonal seam.
const char* kVertex = R"(
out vec2 vNdc;
void main() {
    // A triangle that covers the whole screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray runs from the camera to the unprojected far-plane point. A level ray gives t = 0.08,
// which after smoothing and the square root mixes in about 13% of uTop. A camera 10 above the
// ground looking down with dir.y = -0.5 hits it at distance 20. Squaring f keeps near fog thin:
// halfway through the range only a quarter is uBottom.
const char* kFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform vec2 uFog;     // start, end; off when end <= start
uniform vec2 uGround;  // x: 1 when there is a ground, y: its height
uniform vec3 uGroundColor;
uniform vec4 uBanks;   // min x, max x, min z, max z
uniform vec3 uBanksColor;
out vec4 fragColor;
void main() {
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - uCameraPosition);
    float t = clamp(dir.y * 1.2 + 0.08, 0.0, 1.0);
    t = t * t * (3.0 - 2.0 * t);
    vec3 c = mix(uBottom, uTop, sqrt(t));
    // The ground: where the view ray meets the plane, fogged by its distance as the meshes are, so
    // it melts into the horizon colour. Drawn here, it costs no more than the sky it covers.
    float below = uCameraPosition.y - uGround.y;
    if (uGround.x > 0.5 && dir.y < -1e-4 && below > 0.0) {
        float distance = below / -dir.y;
        vec3 hit = uCameraPosition + dir * distance;
        vec2 inside = min(hit.xz - uBanks.xz, uBanks.yw - hit.xz);
        float edge = min(inside.x, inside.y);
        float soft = max(fwidth(edge), 1e-4);
        vec3 ground = mix(uGroundColor, uBanksColor, clamp(edge / soft + 0.5, 0.0, 1.0));
        float f = uFog.y > uFog.x ? clamp((distance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
        c = mix(ground, uBottom, f * f);
    }
    // A fixed per-pixel dither of under one 8-bit step hides banding in the long gradient.
    float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(c + (n - 0.5) / 255.0, 1.0);
}
)";

}  // namespace

bool SkyPass::Init(const char* prefix, const RenderLog& log) {
    // The array object holds no attributes, but core profiles refuse to draw without one bound.
    glGenVertexArrays(1, &vao_);
    return program_.Build("sky", prefix, kVertex, kFragment, log);
}

SkyPass::~SkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SkyPass::Draw(const FrameContext& frame) {
    const SkyDesc& sky = frame.list->sky;
    // These states stay off after Draw returns, so whatever draws next must set its own, as
    // SpritePass::Flush does.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uInverseViewProjection", glm::inverse(frame.viewProjection));
    program_.Set("uCameraPosition", frame.cameraPosition);
    program_.Set("uTop", sky.top);
    program_.Set("uBottom", sky.bottom);
    program_.Set("uFog", glm::vec2(sky.fogStart, sky.fogEnd));
    program_.Set("uGround", glm::vec2(sky.ground ? 1.0f : 0.0f, sky.groundHeight));
    program_.Set("uGroundColor", sky.groundColor);
    program_.Set("uBanks", sky.banks);
    program_.Set("uBanksColor", sky.banksColor);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++frame.stats->drawCalls;
}

}  // namespace engine::gl
