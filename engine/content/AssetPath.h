#pragma once
// Asset paths (private to engine/content): relative to the assets folder, "/"-separated.
#include <optional>
#include <string>

namespace engine::asset_path {

enum class Problem { None, Empty, Absolute, LeavesFolder, ControlCharacter, NamesAFolder };

// Why `path` cannot name an asset, or Problem::None.
Problem Check(const std::string& path);
// The path without empty and "." components ("a//./b" -> "a/b"); only for safe paths.
std::string Normalize(const std::string& path);
// The error text for an unsafe path.
std::string Describe(Problem problem, const std::string& path);
// `path` for a message: control characters (a NUL, a newline) written as \u0000-style escapes.
std::string Shown(const std::string& path);

}  // namespace engine::asset_path
