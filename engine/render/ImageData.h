#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An 8-bit RGBA picture in memory, rows from the top, straight (not premultiplied) alpha.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    ImageData() = default;
    ImageData(int w, int h);  // filled with transparent black

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Writes the picture as a PNG file; false (with a "render:" line on stderr) when it cannot.
bool SavePng(const ImageData& image, const std::string& path);

}  // namespace engine
