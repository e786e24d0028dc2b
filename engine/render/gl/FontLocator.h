#pragma once

#include <string>

namespace engine::gl {

// The file of DejaVu Sans (or its bold face): asked of fontconfig, with the usual Debian path as a
// fallback; in a browser, the copy packed into the page's data. Empty when there is none.
std::string LocateFont(bool bold);

}  // namespace engine::gl
