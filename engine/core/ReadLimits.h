#pragma once
// The limits every reader of bytes from outside the program keeps: content files, the stored settings,
// watched level files and input scripts alike. A file larger than kMostFileBytes is refused without
// reading it, and a JSON document nested deeper than kMostJsonDepth is refused while it is parsed,
// before any of it is built. Both are far beyond what the game writes or ships (its files are tens of
// kilobytes, nested about a dozen deep) and well within what a copy, a dump or a walk of the document
// can do on the stack.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr std::uintmax_t kMostFileBytes = std::uintmax_t{32} << 20;  // 32 MB
constexpr std::size_t kMostJsonDepth = 512;                          // arrays and objects inside each other

// Reads the whole regular file at `path` into `text`. False with `error` saying why, in words that
// follow the path: "is a folder, not a file", "is not a regular file (a pipe or a device)", "cannot be
// read (Permission denied)", "is 50.0 MB, more than the 32 MB a file may have".
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);

// Why a JSON text was refused: the JSON pointer of the value being read when parsing stopped, the line
// and column, and the reason ("syntax error ...", "nested more than 512 deep", ...).
struct JsonProblem {
    std::string pointer;
    std::string message;
};

// Parses `text` (a UTF-8 byte order mark at its start is skipped) within the limits above. The
// document, or nothing with `problem` filled in.
std::optional<nlohmann::json> ParseJsonWithinLimits(std::string_view text, JsonProblem& problem);

}  // namespace engine
