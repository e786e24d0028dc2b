/*
 * Paints an icon in code from tinted procedural sprites: a rounded panel, a large disc with a pale
 * highlight, and four small discs in front. Paint blends each sprite over what the canvas already
 * holds, so the order of the calls is the order from back to front.
 */
#include "engine/render/GameIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GeneratedArt.h"
#include "engine/render/ProceduralSprites.h"

namespace engine {
namespace {

// Draws the white `sprite` tinted with `colour` over `canvas` with its top-left corner at (left, top).
void Paint(ImageData& canvas, const ImageData& sprite, const glm::vec4& colour, int left, int top) {
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            const int cx = left + x, cy = top + y;
            // Sprites may hang over the edge; the part outside the canvas is skipped.
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
            const std::uint8_t* s = sprite.At(x, y);
            std::uint8_t* d = canvas.At(cx, cy);
            const float a = s[3] / 255.0f * colour.a;
            const float below = d[3] / 255.0f;
            const float out = a + below * (1 - a);
            for (int c = 0; c < 3; ++c) {
                const float src = s[c] / 255.0f * colour[c];
                const float dst = d[c] / 255.0f;
                // Colours are stored without alpha multiplied in, so the blend is divided by the
                // resulting alpha: 0.5 over 0.5 gives 0.75. A fully transparent result has nothing
                // to divide by and becomes black.
                const float mixed = out > 0 ? (src * a + dst * below * (1 - a)) / out : 0;
                d[c] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 1.0f) * 255 + 0.5f);
            }
            d[3] = static_cast<std::uint8_t>(out * 255 + 0.5f);
        }
}

}  // namespace

ImageData DrawGameIcon(int size) {
    namespace art = ProceduralSprites;
    // The picture is laid out on a 256-pixel grid and drawn at `size`.
    const float k = size / 256.0f;
    auto px = [k](float grid) { return static_cast<int>(std::lround(grid * k)); };
    ImageData icon(size, size);
    Paint(icon, art::RoundedRect(size, size, 48 * k), palette::kWall, 0, 0);
    Paint(icon, art::SoftCircle(px(136), 0.9f), palette::kBlue, px(60), px(28));
    Paint(icon, art::SoftCircle(px(40), 0.85f), {1, 1, 1, 0.6f}, px(84), px(52));
    const glm::vec4 crowd[] = {palette::kOrange, palette::kPurple, palette::kBlue, palette::kOrange};
    // Left edges fall at 30, 80, 130 and 180 on the grid, and every second disc sits 12 units
    // higher, at 170 instead of 182.
    for (int i = 0; i < 4; ++i)
        Paint(icon, art::SoftCircle(px(44), 0.9f), crowd[i], px(30 + i * 50), px(182 - (i % 2) * 12));
    return icon;
}

}  // namespace engine
