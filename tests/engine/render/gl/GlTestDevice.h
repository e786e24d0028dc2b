#pragma once
// One offscreen device shared by the tests of a suite, and helpers to look at what it drew.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/RenderDevice.h"

namespace gltest {

class GlDeviceTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 240;

    static void SetUpTestSuite() {
        engine::RenderDeviceOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        options.log = [](std::string_view line) { Reason() = std::string(line); };
        Device() = engine::RenderDevice::Create(options);
    }
    static void TearDownTestSuite() { Device().reset(); }

    void SetUp() override {
        if (!Device()) GTEST_SKIP() << "no offscreen OpenGL device on this machine: " << Reason();
        // Every test starts from the same size.
        Device()->Resize(kWidth, kHeight);
    }

    static std::unique_ptr<engine::RenderDevice>& Device() {
        static std::unique_ptr<engine::RenderDevice> device;
        return device;
    }
    static std::string& Reason() {
        static std::string reason;
        return reason;
    }
    engine::RenderDevice& device() { return *Device(); }
};

// The colour of one pixel (x right, y down) of a picture, 0..255 per channel.
inline glm::ivec4 PixelAt(const engine::ImageData& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

inline int ColourDistance(glm::ivec4 a, glm::ivec4 b) {
    const glm::ivec3 d = glm::abs(glm::ivec3(a) - glm::ivec3(b));
    return d.x + d.y + d.z;
}

// How many pixels inside [x0, x1) x [y0, y1) differ from `reference` by more than `tolerance`.
inline int CountDifferent(const engine::ImageData& image, const engine::ImageData& reference, int x0, int y0,
                          int x1, int y1, int tolerance = 24) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (ColourDistance(PixelAt(image, x, y), PixelAt(reference, x, y)) > tolerance) ++count;
    return count;
}

}  // namespace gltest
