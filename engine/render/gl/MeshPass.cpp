/*
 * Draws the mesh instances of a frame in as few instanced calls as their differences allow. Init
 * builds one program for each pair of deformer kind and plain flag. Draw then filters the list
 * into sort keys, orders them so that instances which can share a call are neighbours, uploads
 * their data in that same order and issues one call per run of matching keys. The caller runs it
 * twice, opaque first and blended second, and the key and data arrays are reused between calls.
 */
#include "engine/render/gl/MeshPass.h"

#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/NoiseGlsl.h"

namespace engine::gl {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aWorld0;
layout(location = 5) in vec4 aWorld1;
layout(location = 6) in vec4 aWorld2;
layout(location = 7) in vec4 aWorld3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aParams0;
layout(location = 10) in vec4 aParams1;
layout(location = 11) in vec4 aFillColor;
layout(location = 12) in vec4 aFill;

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#if !PLAIN
out vec2 vUv;
out float vLocalY;
out vec4 vFillColor;
out vec3 vFill;
#endif

#if WOBBLE == 1
vec3 Displace(vec3 p) {
    // Three decorrelated samples of one field give a displacement per axis.
    vec3 q = p * aParams0.x + vec3(0.0, 0.1 * aParams0.y, 0.0);
    vec3 n = vec3(simplexNoise(q), simplexNoise(q + vec3(31.41, 17.23, 5.71)),
                  simplexNoise(q + vec3(-11.7, 43.9, 27.3)));
    return p + n * aParams1.xyz;
}
#elif WOBBLE == 2
vec3 Displace(vec3 p) {
    vec3 axis = normalize(aParams1.xyz);
    vec3 across = normalize(cross(axis, abs(axis.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    float radius = max(aParams0.w, 1e-4);
    float t = aParams0.z * aParams1.w;
    float r = length(p - axis * dot(p, axis));
    float d = aParams0.x * sin(6.2831853 * (r / radius - t)) +
              aParams0.y * sin(6.2831853 * (dot(p, across) / radius - t));
    return p + axis * d;
}
#endif

void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vec3 position = aPosition;
    vec3 normal = aNormal;
#if WOBBLE != 0
    // The displaced surface's normal from two nearby displaced points along the tangents.
    vec3 t = normalize(cross(normal, abs(normal.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 b = cross(normal, t);
    const float e = 0.01;
    vec3 p0 = Displace(position);
    vec3 dt = Displace(position + t * e) - p0;
    vec3 db = Displace(position + b * e) - p0;
    vec3 n = cross(dt, db);
    if (dot(n, normal) < 0.0) n = -n;
    normal = length(n) > 1e-8 ? normalize(n) : normal;
    position = p0;
#endif
    vec4 wp = world * vec4(position, 1.0);
    // Normals by the cofactor matrix: right under non-uniform scale, without an inverse.
    vec3 c0 = world[0].xyz, c1 = world[1].xyz, c2 = world[2].xyz;
    mat3 cof = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float det = dot(c0, cross(c1, c2));
    vNormal = (det < 0.0 ? -1.0 : 1.0) * (cof * normal);
    vWorld = wp.xyz;
    vColor = aColor * aTint;
#if !PLAIN
    vUv = aUv;
    vLocalY = aPosition.y;
    vFillColor = aFillColor;
    vFill = aFill.xyz;
#endif
    gl_Position = uViewProjection * wp;
}
)";

const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
#if !PLAIN
in vec2 vUv;
in float vLocalY;
in vec4 vFillColor;
in vec3 vFill;
#endif

uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end; off when end <= start

out vec4 fragColor;

void main() {
#if PLAIN
    vec3 albedo = vColor.rgb;
#else
    vec4 texel = texture(uTexture, vUv);
    vec3 albedo = vColor.rgb * texel.rgb;
    if (vFill.x > 0.0) {
        float level = mix(vFill.y, vFill.z, vFill.x);
        float edge = max(fwidth(vLocalY), 1e-5);
        albedo = mix(albedo, vFillColor.rgb, clamp((level - vLocalY) / edge + 0.5, 0.0, 1.0));
    }
#endif
    vec3 n = normalize(vNormal);
    vec3 l = -normalize(uLightDirection);
    vec3 v = normalize(uCameraPosition - vWorld);
    // Slightly wrapped diffuse keeps the shadow side soft, as toy-like shading wants.
    float diffuse = clamp((dot(n, l) + 0.25) / 1.25, 0.0, 1.0);
    vec3 ambient = uAmbient * mix(0.75, 1.15, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), 48.0) * 0.22;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    // The sun is scaled so that a white top face under the default light lands just under the shoulder.
    vec3 color = albedo * (ambient + uLightColor * (0.75 * diffuse)) + uLightColor * highlight + vec3(rim);
    if (uFog.y > uFog.x) {
        float f = clamp((length(vWorld - uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        color = mix(color, uFogColor, f * f);
    }
    // A soft shoulder instead of a hard clip: sunlit bright colours keep their hue and detail.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
    fragColor = vec4(color * vColor.a, vColor.a);  // premultiplied; alpha is 1 when opaque
}
)";

void Copy(float* dst, const glm::vec4& v) {
    std::memcpy(dst, glm::value_ptr(v), sizeof(float) * 4);
}

}  // namespace

MeshPass::MeshPass() : instances_(GL_ARRAY_BUFFER) {}

// Builds the programs in the order Draw indexes them: kind * 2 + plain, so kind 1 without plain is
// number 2. The kind numbers must agree with the values of WobbleKind, which Draw casts to the
// same index. The first failure ends the loop.
bool MeshPass::Init(const char* prefix, const RenderLog& log) {
    for (int kind = 0; kind < 3; ++kind) {
        for (int plain = 0; plain < 2; ++plain) {
            const std::string head = std::string(prefix) + "#define WOBBLE " + std::to_string(kind) +
                                     "\n#define PLAIN " + std::to_string(plain) + "\n";
            // The noise functions go in front of the kind 1 shader alone, the one variant that
            // calls them.
            const std::string vertex = std::string(kind == 1 ? kSimplexNoiseGlsl : "") + kVertex;
            GlProgram& program = programs_[kind * 2 + plain];
            if (!program.Build("mesh", head.c_str(), vertex.c_str(), kFragment, log)) return false;
            // Uniform writes go to the current program, so it is bound before its sampler is set
            // to unit 0. Plain variants have no sampler.
            program.Use();
            if (!plain) program.Set("uTexture", 0);
        }
    }
    return true;
}

// Leaves blending, culling and depth writes in a known state for the next pass, except when
// nothing matches and it returns before touching GL.
void MeshPass::Draw(const FrameContext& frame, const MeshStore& meshes, const TextureStore& textures,
                    bool transparent) {
    const DrawList& list = *frame.list;
    keys_.clear();
    for (std::uint32_t i = 0; i < list.meshes.size(); ++i) {
        const MeshInstance& m = list.meshes[i];
        // Dropping unknown meshes here is what lets the draw loop use the result of Find without a
        // null check.
        if (m.transparent != transparent || !meshes.Find(m.mesh)) continue;
        if (transparent && m.color.a <= 0.0f) continue;
        // An id that does not resolve becomes 0, so such instances group with the untextured ones
        // and can use the plain shader.
        const std::uint32_t tex = textures.Resolve(m.texture, 0) ? m.texture.value : 0;
        // The fourth column of the world matrix is the position. Opaque instances keep 0, so their
        // order falls through to the index.
        const float distance = transparent ? glm::length(glm::vec3(m.world[3]) - frame.cameraPosition) : 0.0f;
        // A scale of (-1, 1, 1) has determinant -1: it turns the triangles' winding around.
        const bool mirrored = glm::determinant(glm::mat3(m.world)) < 0.0f;
        const bool plain = tex == 0 && m.fillLevel <= 0.0f;
        keys_.push_back(
            {m.mesh.value, tex, static_cast<std::uint8_t>(m.wobble), plain, mirrored, distance, i});
    }
    if (keys_.empty()) return;
    // The first five fields decide which instances share a draw, and the grouping loop below
    // compares the same five. The two must change together, or groups would split. Distance comes
    // after them, so blended instances are sorted far to near just inside a group, not across the
    // scene. The index settles ties, since std::sort does not keep equal elements in order.
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        if (a.wobble != b.wobble) return a.wobble < b.wobble;
        if (a.plain != b.plain) return a.plain;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.mirrored != b.mirrored) return b.mirrored;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.index < b.index;
    });

    // Filled in sorted order, so each group is one unbroken range of records.
    data_.resize(keys_.size());
    for (size_t k = 0; k < keys_.size(); ++k) {
        const MeshInstance& m = list.meshes[keys_[k].index];
        Instance& d = data_[k];
        std::memcpy(d.world, glm::value_ptr(m.world), sizeof(d.world));
        // Opaque instances get alpha 1 whatever their colour says; blended ones are clamped so
        // that the premultiplied output stays in range.
        Copy(d.color, glm::vec4(glm::vec3(m.color), transparent ? std::clamp(m.color.a, 0.0f, 1.0f) : 1.0f));
        if (m.wobble == WobbleKind::Noise) {
            Copy(d.params0, glm::vec4(m.noise.frequency, m.noise.phase, 0, 0));
            Copy(d.params1, glm::vec4(m.noise.strength, 0));
        } else if (m.wobble == WobbleKind::Ripple) {
            Copy(d.params0,
                 glm::vec4(m.ripple.amplitude, m.ripple.amplitude2, m.ripple.speed, m.ripple.radius));
            // The shader normalizes the axis, which is undefined for a zero vector, so a near-zero
            // one is replaced by z.
            const glm::vec3 axis = glm::length(m.ripple.axis) > 1e-6f ? m.ripple.axis : glm::vec3(0, 0, 1);
            Copy(d.params1, glm::vec4(axis, m.ripple.phase));
        } else {
            Copy(d.params0, glm::vec4(0.0f));
            Copy(d.params1, glm::vec4(0.0f));
        }
        Copy(d.fillColor, m.fillColor);
        Copy(d.fill, glm::vec4(m.fillLevel, m.fillBottom, m.fillTop, 0));
    }
    // One upload serves all the groups; each finds its part by a byte offset.
    instances_.Upload(data_.data(), data_.size() * sizeof(Instance));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Blended surfaces test depth without writing it, so one drawn early does not hide another
    // that comes later behind it.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        // The shader has already multiplied colour by alpha, so the source factor is one.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed axes: triangles that wind clockwise on screen face the camera.
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);

    const LightDesc& light = list.light;
    int bound = -1;
    // Each pass of this loop takes the longest run of keys that agree and draws it with one call.
    for (size_t start = 0; start < keys_.size();) {
        size_t end = start + 1;
        while (end < keys_.size() && keys_[end].wobble == keys_[start].wobble &&
               keys_[end].plain == keys_[start].plain && keys_[end].mesh == keys_[start].mesh &&
               keys_[end].texture == keys_[start].texture && keys_[end].mirrored == keys_[start].mirrored)
            ++end;
        const Key& key = keys_[start];
        // Mirrored triangles wind the other way on screen, so the front side is swapped to keep
        // back-face culling correct.
        glFrontFace(key.mirrored ? GL_CCW : GL_CW);
        // Ripple without plain is 2 * 2 + 0 = 4. Values beyond the built kinds use the undeformed
        // programs.
        const int which = (key.wobble < 3 ? key.wobble : 0) * 2 + (key.plain ? 1 : 0);
        GlProgram& program = programs_[which];
        // Uniforms stay with their program and these values are the same for the whole call, so
        // they are set just when the program changes.
        if (bound != which) {
            bound = which;
            program.Use();
            program.Set("uViewProjection", frame.viewProjection);
            program.Set("uLightDirection", glm::normalize(light.direction));
            program.Set("uLightColor", light.color);
            program.Set("uAmbient", light.ambient);
            program.Set("uCameraPosition", frame.cameraPosition);
            program.Set("uFogColor", list.sky.bottom);
            program.Set("uFog", glm::vec2(list.sky.fogStart, list.sky.fogEnd));
        }
        const GpuMesh* mesh = meshes.Find(MeshId{key.mesh});
        // White stands in when the key holds no texture, for example for an untextured mesh with a
        // fill, whose shader still samples.
        glBindTexture(GL_TEXTURE_2D, textures.Resolve(TextureId{key.texture}, textures.White()));
        glBindVertexArray(mesh->vao);
        // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer
        // must be bound before the loop.
        instances_.Bind();
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        // glDrawElementsInstanced starts at instance 0, so the pointers are shifted to the group's
        // first record instead. A record has 144 bytes, so a group that starts at 10 begins at
        // byte 1440. The pointers are stored in the mesh's vertex array and must be set again for
        // each group.
        const size_t base = start * sizeof(Instance);
        // Nine vec4 slots cover the record, and their order must follow the fields of Instance.
        // Slot 5 is params0: location 9, 80 bytes in, after the matrix and the colour.
        for (int slot = 0; slot < 9; ++slot) {
            const GLuint location = 4 + slot;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + slot * 4 * sizeof(float)));
            // A divisor of 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(location, 1);
        }
        const auto count = static_cast<GLsizei>(end - start);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++frame.stats->drawCalls;
        frame.stats->instances += count;
        // Three indices make a triangle: 36 indices drawn for 10 instances count as 120.
        frame.stats->triangles += mesh->indexCount / 3 * count;
        start = end;
    }
    // Unbinding keeps later buffer and attribute calls from changing the last mesh's vertex array.
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
