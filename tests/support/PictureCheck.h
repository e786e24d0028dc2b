#pragma once
// Checking a screenshot for content: the hue and strength of a pixel's colour, counts of strongly
// coloured pixels in a hue range within a part of the picture, and the frame just drawn, saved and
// read back (kept in the folder CROWDBURST_SHOTS names, when set, to look at).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ImageData.h"
#include "engine/render/Png.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace testing_support {

// Hue in degrees (0..360) and saturation as the spread of the channels (0..255).
struct Tint {
    float hue = 0;
    int spread = 0;
};

inline Tint TintOf(const std::uint8_t* p) {
    const int r = p[0], g = p[1], b = p[2];
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Tint t;
    t.spread = hi - lo;
    if (t.spread == 0) return t;
    const float d = static_cast<float>(t.spread);
    if (hi == r)
        t.hue = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
    else if (hi == g)
        t.hue = 60.0f * ((b - r) / d + 2.0f);
    else
        t.hue = 60.0f * ((r - g) / d + 4.0f);
    return t;
}

// A part of the picture in fractions of its size, from the top-left.
struct Region {
    float left = 0, top = 0, right = 1, bottom = 1;
};
inline constexpr Region kBelowHud{0, 0.15f, 1, 1};  // under the HUD's top bar

// Pixels in `region` whose colour is more than `minSpread` strong with a hue in hueFrom..hueTo.
inline int CountHue(const engine::ImageData& image, float hueFrom, float hueTo, Region region = kBelowHud,
                    int minSpread = 140) {
    int n = 0;
    const int x0 = static_cast<int>(region.left * image.width),
              x1 = static_cast<int>(region.right * image.width);
    const int y0 = static_cast<int>(region.top * image.height),
              y1 = static_cast<int>(region.bottom * image.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Tint t = TintOf(image.At(x, y));
            if (t.spread > minSpread && t.hue >= hueFrom && t.hue <= hueTo) ++n;
        }
    return n;
}

// The picture drawn at the end of the current frame, saved and read back.
inline engine::ImageData Capture(GameHarness& game, const TempDir& dir, const std::string& name) {
    const std::string path = dir.File(name);
    EXPECT_TRUE(game.runtime().SaveLastFrame(path));
    if (const char* keep = std::getenv("CROWDBURST_SHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return engine::LoadPng(path);
}

}  // namespace testing_support
