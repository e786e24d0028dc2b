#include "engine/render/Png.h"

#include <cstring>

// stb's image reader is compiled once, in Sprite.cpp.
#include <stb/stb_image.h>

namespace engine {

ImageData LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return {};
    ImageData image(w, h);
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    stbi_image_free(data);
    return image;
}

}  // namespace engine
