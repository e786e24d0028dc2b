#pragma once

#include <string>

#include "engine/render/ImageData.h"

namespace engine {

// Reads a PNG file into an RGBA8 picture (rows from the top, straight alpha); empty when the
// file is missing or not a picture stb can read. Writing is SavePng in ImageData.h.
ImageData LoadPng(const std::string& path);

}  // namespace engine
