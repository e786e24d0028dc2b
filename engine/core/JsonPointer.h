#pragma once
// JSON pointers (RFC 6901), as content and file errors name the place of a value: "/children/2/name".

#include <string>

namespace engine {

// A key as a JSON pointer token: "~" becomes "~0" and "/" becomes "~1".
std::string EscapePointerToken(const std::string& key);

}  // namespace engine
