/*
 * Paints icons and effect sprites from signed distances (negative inside a shape) on an SdfCanvas,
 * one Fill over another, so the order of the fills decides what stays visible. Shapes join with
 * min or a smooth union, and subtracting a constant from a distance grows the shape and rounds its
 * corners. Square sprites use fractions of the side, with y running down, and pass the size as the
 * scale; RoundedRect and Button measure in pixels with a scale of 1. Nothing is kept between
 * calls, so the same arguments give the same picture, random splats included.
 */
#include "engine/render/ProceduralSprites.h"

#include <array>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/render/gl/SdfCanvas.h"

namespace engine::ProceduralSprites {
namespace {

using gl::SdfCanvas;
namespace sdf = gl::sdf;
constexpr float kPi = glm::pi<float>();
const glm::vec4 kWhite(1.0f);

// A small local random source (splitmix32) so a seed always gives the same splat.
class SplatRandom {
public:
    // The multiplier is odd, so different seeds give different starting states, and the added
    // constant keeps seed 0 from starting at state 0. Unsigned overflow wraps, which this
    // arithmetic relies on.
    explicit SplatRandom(std::uint32_t seed) : state_(seed * 0x9E3779B9u + 0x7F4A7C15u) {}
    float Next() {  // 0..1
        std::uint32_t z = (state_ += 0x9E3779B9u);
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        // Only the top 24 bits are used: a float holds them exactly, so the largest result is
        // 16777215 / 16777216 and 1 is never returned.
        return static_cast<float>(z >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t state_;
};

// A five-pointed star, as a polygon distance.
float Star(glm::vec2 p, glm::vec2 c, float outer, float inner) {
    std::array<glm::vec2, 10> v;
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart, starting at -90 degrees, which is straight up because y
        // runs down. Even corners lie on the outer radius and odd ones on the inner, so corner 0
        // is the top point at c.y - outer.
        const float a = -kPi / 2 + i * kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        v[i] = c + r * glm::vec2(std::cos(a), std::sin(a));
    }
    return sdf::Polygon(p, v.data(), 10);
}

// A plus sign centred on c: two crossed rounded bars of half length `arm` and half width `bar`.
float Plus(glm::vec2 p, glm::vec2 c, float arm, float bar) {
    return std::min(sdf::RoundBox(p, c, {arm, bar}, 0.03f), sdf::RoundBox(p, c, {bar, arm}, 0.03f));
}

// A square white picture of one shape, given as a distance in units of the picture's side.
template <class Distance>
ImageData WhiteShape(int size, Distance&& distance) {
    SdfCanvas canvas(size, size);
    canvas.Fill(static_cast<float>(size), std::forward<Distance>(distance), kWhite);
    return canvas.ToImage();
}

}  // namespace

ImageData SoftCircle(int size, float hardness) {
    SdfCanvas canvas(size, size);
    // Stopping at 0.99 keeps 1 - h above zero, since the fade below divides by it.
    const float h = std::clamp(hardness, 0.0f, 0.99f);
    canvas.Fill(
        static_cast<float>(size),
        [](glm::vec2 p) {
            return sdf::Circle(p, {0.5f, 0.5f}, 0.5f);
        },
        kWhite);
    // Scales the alpha of the disc already painted, so it has to follow the Fill. r is 0 at the
    // centre and 1 at the edge; alpha stays 1 up to r = h, then falls along a smoothstep to 0.
    // With hardness 0.5, r = 0.75 gives t = 0.5 and alpha 0.5.
    canvas.MultiplyAlpha(static_cast<float>(size), [h](glm::vec2 p) {
        const float r = glm::length(p - glm::vec2(0.5f)) / 0.5f;
        const float t = std::clamp((r - h) / (1.0f - h), 0.0f, 1.0f);
        return 1.0f - t * t * (3.0f - 2.0f * t);
    });
    return canvas.ToImage();
}

ImageData Coin(int size) {
    SdfCanvas canvas(size, size);
    const float u = static_cast<float>(size);
    const glm::vec2 c(0.5f);
    // Dark edge, then the rim, then the face with a vertical gradient.
    canvas.Fill(
        u, [&](glm::vec2 p) { return sdf::Circle(p, c, 0.48f); }, glm::vec4(0.62f, 0.38f, 0.05f, 1));
    // The radius is 0.025 less than the edge's, which leaves a dark ring of that width. The
    // gradient follows p.y over the whole picture, not over the disc.
    canvas.Fill(
        u, [&](glm::vec2 p) { return sdf::Circle(p, c, 0.455f); },
        [](glm::vec2 p) {
            return glm::vec4(glm::mix(glm::vec3(1.0f, 0.80f, 0.25f), glm::vec3(0.90f, 0.55f, 0.08f), p.y),
                             1.0f);
        });
    // This gradient runs the other way from the rim's, darker at the top. The face painted next
    // leaves only a ring 0.025 wide of it, which looks like a groove.
    canvas.Fill(
        u, [&](glm::vec2 p) { return sdf::Circle(p, c, 0.37f); },
        [](glm::vec2 p) {
            return glm::vec4(glm::mix(glm::vec3(0.93f, 0.62f, 0.10f), glm::vec3(1.0f, 0.84f, 0.30f), p.y),
                             1.0f);
        });
    canvas.Fill(
        u, [&](glm::vec2 p) { return sdf::Circle(p, c, 0.345f); },
        [](glm::vec2 p) {
            return glm::vec4(glm::mix(glm::vec3(1.0f, 0.88f, 0.36f), glm::vec3(0.98f, 0.70f, 0.16f), p.y),
                             1.0f);
        });
    // An embossed star: a darker copy a little lower, then the star itself.
    canvas.Fill(
        u, [&](glm::vec2 p) { return Star(p, c + glm::vec2(0, 0.018f), 0.22f, 0.095f); },
        glm::vec4(0.80f, 0.50f, 0.06f, 1));
    canvas.Fill(
        u, [&](glm::vec2 p) { return Star(p, c, 0.22f, 0.095f); },
        [](glm::vec2 p) {
            return glm::vec4(glm::mix(glm::vec3(1.0f, 0.95f, 0.60f), glm::vec3(1.0f, 0.78f, 0.22f), p.y),
                             1.0f);
        });
    // Shine: a soft white crescent at the top left, and a small glint.
    canvas.Fill(
        u,
        [&](glm::vec2 p) {
            // The maximum with a negated distance keeps what is inside the first circle and
            // outside the second. Shifting the second to the lower right leaves a crescent at the
            // upper left, about 0.078 wide at its thickest.
            return std::max(sdf::Circle(p, c, 0.43f), -sdf::Circle(p, c + glm::vec2(0.05f, 0.06f), 0.43f));
        },
        glm::vec4(1, 1, 0.9f, 0.55f));
    canvas.Fill(
        u,
        [&](glm::vec2 p) {
            return sdf::Circle(p, {0.30f, 0.27f}, 0.035f);
        },
        glm::vec4(1, 1, 1, 0.8f));
    return canvas.ToImage();
}

ImageData SplashBlob(int size, std::uint32_t seed) {
    // All random values are drawn before the Fill, so every pixel is measured against the same
    // shape. They come from one stream: adding, removing or reordering a draw changes the values
    // after it, and so the splat that a seed gives.
    SplatRandom rnd(seed);
    const glm::vec2 c(0.5f);
    const float r0 = 0.25f;

    // A wobbly main body: the radius varies with a few sine waves of random phase.
    std::array<float, 6> amp{}, phase{};
    for (size_t k = 0; k < amp.size(); ++k) {
        // Amplitudes are fractions of r0, and faster waves are damped: k = 0 is divided by 1, k =
        // 5 by 2.75. Even if all six peak together they add less than 0.33, so the body's radius
        // stays between about 0.17 and 0.33.
        amp[k] = rnd.Range(0.02f, 0.09f) / (1.0f + 0.35f * k);
        phase[k] = rnd.Range(0.0f, 2 * kPi);
    }
    // Fingers of paint thrown outwards, and droplets beyond them.
    struct Spike {
        glm::vec2 tip;
        float width;
    };
    std::array<Spike, 7> spikes{};
    for (auto& s : spikes) {
        const float a = rnd.Range(0.0f, 2 * kPi);
        const float len = rnd.Range(1.15f, 1.6f) * r0;
        s = {c + len * glm::vec2(std::cos(a), std::sin(a)), rnd.Range(0.025f, 0.05f)};
    }
    struct Drop {
        glm::vec2 centre;
        float radius;
    };
    std::array<Drop, 9> drops{};
    for (auto& d : drops) {
        const float a = rnd.Range(0.0f, 2 * kPi);
        const float dist = rnd.Range(1.5f, 1.85f) * r0;
        // The farthest centre is 1.85 * 0.25 = 0.4625 from the middle; with the largest radius,
        // 0.035, a droplet reaches 0.4975 and just stays inside the picture's half side of 0.5.
        d = {c + dist * glm::vec2(std::cos(a), std::sin(a)), rnd.Range(0.012f, 0.035f)};
    }

    SdfCanvas canvas(size, size);
    canvas.Fill(
        static_cast<float>(size),
        [&](glm::vec2 p) {
            const glm::vec2 q = p - c;
            const float angle = std::atan2(q.y, q.x);
            float r = r0;
            // Each wave makes a whole number of turns, 2 to 7, around the body. A fractional count
            // would leave a step in the outline where atan2 jumps from pi to -pi.
            for (size_t k = 0; k < amp.size(); ++k) r += r0 * amp[k] * std::sin((k + 2) * angle + phase[k]);
            float d = glm::length(q) - r;
            // The smooth union melts the fingers into the body; the droplets below use a plain min
            // and keep their round outline.
            for (const auto& s : spikes) d = sdf::SmoothUnion(d, sdf::Capsule(p, c, s.tip, s.width), 0.05f);
            for (const auto& dr : drops) d = std::min(d, sdf::Circle(p, dr.centre, dr.radius));
            return d;
        },
        kWhite);
    return canvas.ToImage();
}

ImageData RoundedRect(int width, int height, float radius, float border) {
    SdfCanvas canvas(width, height);
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    // A radius too large for the picture gives a pill: 100 x 40 with radius 50 is drawn with
    // radius 20.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    canvas.Fill(
        1.0f,
        [&](glm::vec2 p) {
            // Inset by half a pixel so the anti-aliased edge stays inside the picture.
            const float d = sdf::RoundBox(p, half, half - glm::vec2(0.5f), r);
            // Turns the solid shape into a band reaching `border` pixels inwards from the edge.
            // With border 4, d = -2 gives -2 (painted), d = -4 gives 0 (the inner edge) and d =
            // -10 gives 6 (left empty).
            return border > 0.0f ? std::abs(d + border * 0.5f) - border * 0.5f : d;
        },
        kWhite);
    return canvas.ToImage();
}

ImageData Hand(int size) {
    // The hand's shape; the outline is the same shape grown a little.
    auto hand = [](glm::vec2 p) {
        float d = sdf::Capsule(p, {0.44f, 0.14f}, {0.44f, 0.56f}, 0.075f);  // index finger
        d = sdf::SmoothUnion(d, sdf::RoundBox(p, {0.53f, 0.68f}, {0.17f, 0.15f}, 0.09f), 0.03f);  // palm
        d = sdf::SmoothUnion(d, sdf::Circle(p, {0.58f, 0.51f}, 0.068f), 0.02f);  // folded fingers
        d = sdf::SmoothUnion(d, sdf::Circle(p, {0.68f, 0.535f}, 0.064f), 0.02f);
        d = sdf::SmoothUnion(d, sdf::Circle(p, {0.76f, 0.58f}, 0.058f), 0.02f);
        d = sdf::SmoothUnion(d, sdf::Capsule(p, {0.40f, 0.70f}, {0.28f, 0.56f}, 0.06f), 0.03f);  // thumb
        // A plain min keeps the cuff's corners sharp against the palm instead of melting into it
        // like the fingers.
        d = std::min(d, sdf::RoundBox(p, {0.54f, 0.89f}, {0.15f, 0.055f}, 0.03f));               // cuff
        return d;
    };
    SdfCanvas canvas(size, size);
    const float u = static_cast<float>(size);
    const glm::vec4 outline(0.16f, 0.18f, 0.24f, 1.0f);
    // Painted first, so that the hand's own fill covers all but a 0.03 wide border.
    canvas.Fill(
        u, [&](glm::vec2 p) { return hand(p) - 0.03f; }, outline);
    canvas.Fill(u, hand, [](glm::vec2 p) {
        // Shades from white at the left to bluish grey at the right: the mix is 0 up to x of about
        // 0.21 and 1 from about 0.93.
        return glm::vec4(
            glm::mix(glm::vec3(1.0f), glm::vec3(0.88f, 0.9f, 0.95f), std::clamp(p.x * 1.4f - 0.3f, 0.f, 1.f)),
            1.0f);
    });
    // The seam between the palm and the cuff.
    canvas.Fill(
        u,
        [](glm::vec2 p) {
            // The palm's box ends at y = 0.83 and the cuff's starts at 0.835; this line lies over
            // both edges, so it must come after the fill.
            return sdf::Capsule(p, {0.41f, 0.832f}, {0.67f, 0.832f}, 0.012f);
        },
        outline);
    return canvas.ToImage();
}

ImageData Arrow(int size) {
    const std::array<glm::vec2, 3> head = {glm::vec2(0.52f, 0.2f), glm::vec2(0.88f, 0.5f),
                                           glm::vec2(0.52f, 0.8f)};
    return WhiteShape(size, [&](glm::vec2 p) {
        // The shaft ends at x = 0.6, well inside the head, which starts at about 0.48 once grown
        // by 0.04, so no gap can show between them.
        const float shaft = sdf::RoundBox(p, {0.36f, 0.5f}, {0.24f, 0.1f}, 0.05f);
        const float tip = sdf::Polygon(p, head.data(), 3) - 0.04f;
        return sdf::SmoothUnion(shaft, tip, 0.02f);
    });
}

ImageData Vibration(int size) {
    const glm::vec2 c(0.5f);
    return WhiteShape(size, [&](glm::vec2 p) {
        // The phone: a rounded frame with a button dot.
        const float body = sdf::RoundBox(p, c, {0.15f, 0.27f}, 0.05f);
        // Hollows the body into a frame 0.05 thick, measured inwards from its outline.
        float d = std::abs(body + 0.025f) - 0.025f;
        d = std::min(d, sdf::Circle(p, {0.5f, 0.70f}, 0.022f));
        // Two waves on each side.
        for (float side : {-1.0f, 1.0f})
            for (float r : {0.25f, 0.34f}) d = std::min(d, sdf::Arc(p, c, r, {side, 0.0f}, 0.5f, 0.022f));
        return d;
    });
}

ImageData Speaker(int size) {
    const std::array<glm::vec2, 4> cone = {glm::vec2(0.28f, 0.41f), glm::vec2(0.46f, 0.26f),
                                           glm::vec2(0.46f, 0.74f), glm::vec2(0.28f, 0.59f)};
    return WhiteShape(size, [&](glm::vec2 p) {
        float d = sdf::RoundBox(p, {0.24f, 0.5f}, {0.07f, 0.09f}, 0.02f);
        // The cone's narrow end is 0.18 high, the same as the box behind it, and overlaps it by
        // 0.03, so the two read as one piece.
        d = sdf::SmoothUnion(d, sdf::Polygon(p, cone.data(), 4) - 0.015f, 0.01f);
        // Two sound waves to the right.
        for (float r : {0.16f, 0.27f})
            d = std::min(d, sdf::Arc(p, {0.47f, 0.5f}, r, {1.0f, 0.0f}, 0.6f, 0.024f));
        return d;
    });
}

ImageData MusicNote(int size) {
    const std::array<glm::vec2, 4> beam = {glm::vec2(0.36f, 0.24f), glm::vec2(0.72f, 0.16f),
                                           glm::vec2(0.72f, 0.26f), glm::vec2(0.36f, 0.34f)};
    return WhiteShape(size, [&](glm::vec2 p) {
        // Two eighth notes joined by a beam.
        float d = std::min(sdf::Circle(p, {0.3f, 0.72f}, 0.085f), sdf::Circle(p, {0.66f, 0.64f}, 0.085f));
        // The second note is the first moved by (0.36, -0.08), stem and head alike, and the beam
        // slopes by the same amount. Move these together or the stems no longer meet the beam.
        d = std::min(d, sdf::RoundBox(p, {0.365f, 0.48f}, {0.022f, 0.24f}, 0.01f));
        d = std::min(d, sdf::RoundBox(p, {0.725f, 0.40f}, {0.022f, 0.24f}, 0.01f));
        return std::min(d, sdf::Polygon(p, beam.data(), 4));
    });
}

ImageData Gear(int size) {
    const glm::vec2 c(0.5f);
    return WhiteShape(size, [&](glm::vec2 p) {
        float d = sdf::Circle(p, c, 0.3f);
        // Teeth: rounded boxes turned around the centre.
        const glm::vec2 q = p - c;
        // The point is turned back by the tooth's angle, so one box on the +x axis serves all
        // eight teeth. At i = 2, q = (0, 0.36) becomes (0.36, 0), the middle of the box.
        for (int i = 0; i < 8; ++i) {
            const float a = i * kPi / 4;
            const glm::vec2 r(std::cos(a) * q.x + std::sin(a) * q.y, -std::sin(a) * q.x + std::cos(a) * q.y);
            d = sdf::SmoothUnion(d, sdf::RoundBox(r, {0.36f, 0.0f}, {0.09f, 0.065f}, 0.025f), 0.02f);
        }
        // The hole is cut last, from disc and teeth together.
        return sdf::Subtract(d, sdf::Circle(p, c, 0.12f));
    });
}

ImageData Button(int width, int height, float radius) {
    SdfCanvas canvas(width, height);
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // The rim is 9% of the height but at least 2 pixels: 9 at height 100, 2 at height 20.
    const float rim = std::max(2.0f, height * 0.09f);
    // The rim: the whole shape in grey; the face: the same shape lifted by the rim's height.
    canvas.Fill(
        1.0f, [&](glm::vec2 p) { return sdf::RoundBox(p, half, half - glm::vec2(0.5f), r); },
        glm::vec4(0.72f, 0.72f, 0.76f, 1.0f));
    // Moving the centre up by half the rim and shortening the half height by as much keeps the top
    // edge in place and lifts only the bottom. At height 100 the face runs from 0.5 to 90.5,
    // leaving 9 pixels of grey below.
    canvas.Fill(
        1.0f,
        [&](glm::vec2 p) {
            return sdf::RoundBox(p, half - glm::vec2(0, rim * 0.5f),
                                 half - glm::vec2(0.5f, 0.5f + rim * 0.5f), r);
        },
        kWhite);
    return canvas.ToImage();
}

ImageData UpgradeMoves(int size) {
    SdfCanvas canvas(size, size);
    const float u = static_cast<float>(size);
    canvas.Fill(
        u,
        [](glm::vec2 p) {
            return sdf::Circle(p, {0.42f, 0.56f}, 0.3f);
        },
        kWhite);
    // A shine on the ball, cut out so the icon reads when tinted.
    canvas.Fill(
        u,
        [](glm::vec2 p) {
            return sdf::Arc(p, {0.42f, 0.56f}, 0.2f, {-0.7f, -0.7f}, 0.6f, 0.03f);
        },
        glm::vec4(0.8f, 0.8f, 0.85f, 1.0f));
    canvas.Fill(
        u,
        [](glm::vec2 p) {
            // Ball and plus are both white, so they must not touch: the plus's nearest corner,
            // (0.6, 0.31), is about 0.308 from the ball's centre, just beyond its radius of 0.3.
            return Plus(p, {0.76f, 0.26f}, 0.16f, 0.05f);
        },
        kWhite);
    return canvas.ToImage();
}

ImageData UpgradeSpeed(int size) {
    // The corners follow the outline in order, as a polygon needs; swapping two would make its
    // sides cross.
    const std::array<glm::vec2, 6> bolt = {glm::vec2(0.58f, 0.08f), glm::vec2(0.26f, 0.56f),
                                           glm::vec2(0.47f, 0.56f), glm::vec2(0.40f, 0.92f),
                                           glm::vec2(0.74f, 0.42f), glm::vec2(0.53f, 0.42f)};
    return WhiteShape(size, [&](glm::vec2 p) { return sdf::Polygon(p, bolt.data(), 6) - 0.015f; });
}

ImageData UpgradeIncome(int size) {
    SdfCanvas canvas(size, size);
    const float u = static_cast<float>(size);
    const glm::vec4 edge(0.75f, 0.75f, 0.8f, 1.0f);
    // Three coins seen from the side, stacked, then a plus.
    for (int i = 0; i < 3; ++i) {
        // Stacks from the bottom up at 0.78, 0.62 and 0.46. Each coin is 0.14 high, so a gap of
        // 0.02 separates them.
        const float y = 0.78f - i * 0.16f;
        canvas.Fill(
            u,
            [&](glm::vec2 p) {
                return sdf::RoundBox(p, {0.4f, y}, {0.26f, 0.07f}, 0.06f);
            },
            edge);
        canvas.Fill(
            u,
            [&](glm::vec2 p) {
                // The face shares its top edge with the grey coin, y - 0.07, but ends at y + 0.03,
                // so 0.04 of grey shows underneath as thickness.
                return sdf::RoundBox(p, {0.4f, y - 0.02f}, {0.24f, 0.05f}, 0.05f);
            },
            kWhite);
    }
    canvas.Fill(
        u,
        [](glm::vec2 p) {
            return Plus(p, {0.78f, 0.24f}, 0.15f, 0.045f);
        },
        kWhite);
    return canvas.ToImage();
}

ImageData Money(int size) {
    SdfCanvas canvas(size, size);
    const float u = static_cast<float>(size);
    canvas.Fill(
        u,
        [](glm::vec2 p) {
            return sdf::RoundBox(p, {0.42f, 0.42f}, {0.34f, 0.2f}, 0.04f);
        },
        glm::vec4(0.16f, 0.55f, 0.28f, 1.0f));
    canvas.Fill(
        u,
        [](glm::vec2 p) {
            // The lighter box is 0.04 smaller on each side, which leaves the dark green as the
            // note's border.
            return sdf::RoundBox(p, {0.42f, 0.42f}, {0.3f, 0.16f}, 0.03f);
        },
        glm::vec4(0.35f, 0.82f, 0.45f, 1.0f));
    canvas.Fill(
        u,
        [](glm::vec2 p) {
            return sdf::Circle(p, {0.42f, 0.42f}, 0.09f);
        },
        glm::vec4(0.16f, 0.55f, 0.28f, 1.0f));
    // The coin in front, a copy of the coin sprite's layers at a smaller scale.
    const glm::vec2 c(0.68f, 0.66f);
    // Painted after the note because the coin covers its lower right corner. At radius 0.25
    // instead of 0.48 it is about half the size of the coin sprite, with flat colours in place of
    // gradients.
    canvas.Fill(
        u, [&](glm::vec2 p) { return sdf::Circle(p, c, 0.25f); }, glm::vec4(0.62f, 0.38f, 0.05f, 1));
    canvas.Fill(
        u, [&](glm::vec2 p) { return sdf::Circle(p, c, 0.23f); }, glm::vec4(1.0f, 0.80f, 0.25f, 1));
    canvas.Fill(
        u, [&](glm::vec2 p) { return sdf::Circle(p, c, 0.17f); }, glm::vec4(0.95f, 0.66f, 0.12f, 1));
    canvas.Fill(
        u, [&](glm::vec2 p) { return Star(p, c, 0.12f, 0.05f); }, glm::vec4(1.0f, 0.92f, 0.5f, 1));
    return canvas.ToImage();
}

}  // namespace engine::ProceduralSprites
