#pragma once
// Reading the JSON text of a content file. A file that does not parse gets one error naming the file,
// the JSON pointer of the value being read when parsing stopped, the line and column, and the reason
// (a syntax error, a number too large for a double, ...).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/content/ContentError.h"

namespace engine {

// The document, or nothing with the error added to `errors` under `file`.
std::optional<nlohmann::json> ParseContentJson(const std::string& text, const std::string& file,
                                               ContentErrors& errors);

}  // namespace engine
