#pragma once
// Reading the JSON text of a content file, within the limits of every outside file (ReadLimits.h). A
// file that does not parse gets one error naming the file, the JSON pointer of the value being read when
// parsing stopped, the line and column, and the reason (a syntax error, a number too large for a double,
// nesting too deep, ...).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/content/ContentError.h"

namespace engine {

// The document, or nothing with the error added to `errors` under `file`.
std::optional<nlohmann::json> ParseContentJson(const std::string& text, const std::string& file,
                                               ContentErrors& errors);
// Reads the file at `path` (on disk) and parses it; errors name `file` (its asset path). A folder, an
// unreadable or oversized file is one error saying so.
std::optional<nlohmann::json> ReadContentJson(const std::string& path, const std::string& file,
                                              ContentErrors& errors);

}  // namespace engine
