// make_icon FILE [--size N]: draws the game's icon (256 x 256 unless asked otherwise) from its generated
// art and saves it as a PNG. The build runs it, so the package's and the web page's icons always match
// the art the game draws.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>

#include "engine/render/GeneratedArt.h"
#include "engine/render/ImageData.h"
#include "engine/render/ProceduralSprites.h"

namespace {

constexpr int kDesignSize = 256;  // the layout below is in pixels of a 256-pixel icon

// Draws the white `sprite` tinted with `colour` over `canvas` with its top-left corner at (left, top).
void Paint(engine::ImageData& canvas, const engine::ImageData& sprite, const glm::vec4& colour, int left,
           int top) {
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            const int cx = left + x, cy = top + y;
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
            const std::uint8_t* s = sprite.At(x, y);
            std::uint8_t* d = canvas.At(cx, cy);
            const float a = s[3] / 255.0f * colour.a;
            const float below = d[3] / 255.0f;
            const float out = a + below * (1 - a);
            for (int c = 0; c < 3; ++c) {
                const float src = s[c] / 255.0f * colour[c];
                const float dst = d[c] / 255.0f;
                const float mixed = out > 0 ? (src * a + dst * below * (1 - a)) / out : 0;
                d[c] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 1.0f) * 255 + 0.5f);
            }
            d[3] = static_cast<std::uint8_t>(out * 255 + 0.5f);
        }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Draws the Crowdburst icon as a PNG"};
    std::string file;
    int size = kDesignSize;
    cli.add_option("file", file, "The PNG to write")->required();
    cli.add_option("--size", size, "Width and height in pixels")->check(CLI::Range(16, 1024));
    CLI11_PARSE(cli, argc, argv);

    namespace art = engine::ProceduralSprites;
    namespace palette = engine::palette;
    const float k = static_cast<float>(size) / kDesignSize;
    auto px = [k](int designPixels) { return static_cast<int>(designPixels * k + 0.5f); };
    engine::ImageData icon(size, size);
    // A sky-blue tile, a big ball about to burst, and the crowd it makes in the three dye colours.
    Paint(icon, art::RoundedRect(size, size, px(48)), palette::kWall, 0, 0);
    Paint(icon, art::SoftCircle(px(136), 0.9f), palette::kBlue, px(60), px(28));
    Paint(icon, art::SoftCircle(px(40), 0.85f), {1, 1, 1, 0.6f}, px(84), px(52));
    const glm::vec4 crowd[] = {palette::kOrange, palette::kPurple, palette::kBlue, palette::kOrange};
    for (int i = 0; i < 4; ++i)
        Paint(icon, art::SoftCircle(px(44), 0.9f), crowd[i], px(30 + i * 50), px(182 - (i % 2) * 12));
    if (!engine::SavePng(icon, file)) return 1;
    return 0;
}
