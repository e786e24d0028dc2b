/*
 * Holds the longer distance functions and the canvas's pixel arithmetic. Fill turns a distance
 * into coverage and passes it to Blend, which composites in premultiplied floats; ToImage converts
 * to straight 8-bit colour at the end, so rounding happens once and not per layer.
 */
#include "engine/render/gl/SdfCanvas.h"

namespace engine::gl {
namespace sdf {

// Tracks the smallest squared distance to an edge and takes one root at the end. Needs at least
// one corner, and neighbouring corners must differ, since each edge's squared length is a divisor.
float Polygon(glm::vec2 p, const glm::vec2* v, int n) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i and starts at the last corner, which closes the outline.
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Crossing count decides inside/outside.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Arc(glm::vec2 p, glm::vec2 c, float r, glm::vec2 dir, float halfAngle, float w) {
    const glm::vec2 q = p - c;
    const float len = glm::length(q);
    // The clamp stops rounding from pushing the cosine past 1, where acos gives NaN. The centre
    // has no direction, so it counts as angle 0.
    const float angle =
        len > 0.0f ? std::acos(std::clamp(glm::dot(q / len, glm::normalize(dir)), -1.0f, 1.0f)) : 0.0f;
    if (angle <= halfAngle) return std::abs(len - r) - w;
    // Past the ends: distance to the nearer end point.
    const glm::vec2 d = glm::normalize(dir);
    const float cs = std::cos(halfAngle), sn = std::sin(halfAngle);
    // The end points are dir turned by plus and minus halfAngle.
    const glm::vec2 e1 = c + r * glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    const glm::vec2 e2 = c + r * glm::vec2(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
    return std::min(glm::length(p - e1), glm::length(p - e2)) - w;
}

}  // namespace sdf

SdfCanvas::SdfCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, glm::vec4(0.0f)) {}

void SdfCanvas::Blend(int x, int y, const glm::vec4& color, float coverage) {
    const float a = std::clamp(color.a, 0.0f, 1.0f) * coverage;
    glm::vec4& dst = pixels_[static_cast<size_t>(y) * width_ + x];
    // Opaque white at coverage 0.5 over opaque black gives 0.5 grey with alpha 0.5 + 0.5 = 1.
    dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1.0f - a);
}

ImageData SdfCanvas::ToImage() const {
    ImageData image(width_, height_);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const glm::vec4& p = pixels_[i];
        // Undoes the premultiplication; untouched pixels have alpha 0 and would otherwise divide
        // by zero.
        const glm::vec3 straight = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
        auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        image.pixels[i * 4 + 0] = byte(straight.r);
        image.pixels[i * 4 + 1] = byte(straight.g);
        image.pixels[i * 4 + 2] = byte(straight.b);
        image.pixels[i * 4 + 3] = byte(p.a);
    }
    return image;
}

}  // namespace engine::gl
