#pragma once

#include <string>

namespace engine::gl {

// The file of DejaVu Sans (or its bold face), asked of fontconfig, with the usual Debian path as
// a fallback. Empty when neither is there.
std::string LocateFont(bool bold);

}  // namespace engine::gl
