/*
 * Sizes RGBA pixel buffers and writes them as PNG files, reporting failure on stderr and in the
 * return value.
 */
#include "engine/render/ImageData.h"

#include <cstdio>

// The one place that compiles stb's PNG writer.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

// Negative sizes become 0, and the product is taken in size_t so that large pictures do not
// overflow int.
ImageData::ImageData(int w, int h)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(static_cast<size_t>(width) * height * 4, 0) {}

bool SavePng(const ImageData& image, const std::string& path) {
    // The fields are public, so a buffer shorter than the size claims is refused before the writer
    // reads past its end.
    if (image.Empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
        std::fprintf(stderr, "render: cannot write %s: the picture is empty\n", path.c_str());
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) ==
        0) {
        std::fprintf(stderr, "render: cannot write %s: check that its folder exists and is writable\n",
                     path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
