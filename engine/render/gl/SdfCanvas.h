#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ImageData.h"

namespace engine::gl {

// Signed distances (negative inside) of 2-D shapes, in whatever unit the points use.
namespace sdf {

inline float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// A capsule: the segment a-b thickened by r.
inline float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// A box of half size `half` centred at c, its corners rounded by r.
inline float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A convex or concave polygon given by its corners.
float Polygon(glm::vec2 p, const glm::vec2* v, int n);

// The arc of a circle (centre c, radius r) within `halfAngle` radians of direction `dir`,
// thickened by w.
float Arc(glm::vec2 p, glm::vec2 c, float r, glm::vec2 dir, float halfAngle, float w);

// A union that blends the two shapes over a width k.
inline float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

inline float Subtract(float a, float b) {
    return std::max(a, -b);
}

}  // namespace sdf

// A picture painted with shapes given as distance functions: each layer is composited over
// the ones before it, with coverage from the distance at the pixel centre for smooth edges.
class SdfCanvas {
public:
    SdfCanvas(int width, int height);

    // `dist(p)` gives the distance of point p (in units of `unit` pixels, origin top-left, y down)
    // to the shape; `color(p)` its straight-alpha colour there.
    template <class Dist, class Color>
    void Fill(float unit, Dist dist, Color color) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const glm::vec2 p((x + 0.5f) / unit, (y + 0.5f) / unit);
                const float coverage = std::clamp(0.5f - dist(p) * unit, 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                Blend(x, y, glm::vec4(color(p)), coverage);
            }
        }
    }
    template <class Dist>
    void Fill(float unit, Dist dist, const glm::vec4& color) {
        Fill(unit, dist, [&](glm::vec2) { return color; });
    }

    // Multiplies alpha by a mask in 0..1 per pixel (e.g. a soft radial falloff).
    template <class Mask>
    void MultiplyAlpha(float unit, Mask mask) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const float m = std::clamp(mask(glm::vec2((x + 0.5f) / unit, (y + 0.5f) / unit)), 0.0f, 1.0f);
                pixels_[static_cast<size_t>(y) * width_ + x] *= m;
            }
    }

    ImageData ToImage() const;

private:
    void Blend(int x, int y, const glm::vec4& color, float coverage);

    int width_, height_;
    std::vector<glm::vec4> pixels_;  // premultiplied
};

}  // namespace engine::gl
