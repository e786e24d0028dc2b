/*
 * Checks and tidies asset paths as plain text, without touching the disk. Check and Normalize both
 * cut a path with Components, so they agree on where a component ends and both take a backslash as
 * a separator. Check has to pass first: Normalize drops empty and "." components but keeps "..",
 * which Check refuses.
 */
#include "engine/content/AssetPath.h"

#include <cstdio>
#include <vector>

namespace engine::asset_path {
namespace {

// Empty parts are kept, so "a//b" gives "a", "", "b", and "a/" gives "a", "".
std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

}  // namespace

Problem Check(const std::string& path) {
    if (path.empty()) return Problem::Empty;
    // Read as unsigned char, since a signed char would make the bytes of a UTF-8 name negative and
    // so count them as control characters.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f) return Problem::ControlCharacter;
    // "/x", "\x" and drive letters ("C:...") name places outside the assets folder.
    if (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':')) return Problem::Absolute;
    // Whole components are compared: "a..b" passes, while "a/../b" is refused even though it would
    // end up inside the folder.
    for (const auto& part : Components(path))
        if (part == "..") return Problem::LeavesFolder;
    if (path.back() == '/' || path.back() == '\\') return Problem::NamesAFolder;
    return Problem::None;
}

std::string Normalize(const std::string& path) {
    std::string out;
    for (const auto& part : Components(path)) {
        if (part.empty() || part == ".") continue;
        if (!out.empty()) out += '/';
        out += part;
    }
    return out;
}

std::string Describe(Problem problem, const std::string& path) {
    switch (problem) {
        case Problem::Empty:
            return "empty asset path; expected a path under the assets folder such as 'templates/ball.json'";
        case Problem::Absolute:
            return "asset path '" + path + "' is absolute; asset paths are relative to the assets folder";
        case Problem::LeavesFolder:
            return "asset path '" + path + "' leaves the assets folder";
        case Problem::ControlCharacter:
            return "asset path '" + Shown(path) +
                   "' holds a control character; asset paths are plain file names";
        case Problem::NamesAFolder:
            return "asset path '" + path +
                   "' ends with '/'; expected the path of a file such as 'templates/ball.json'";
        case Problem::None:
            break;
    }
    return {};
}

std::string Shown(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace engine::asset_path
