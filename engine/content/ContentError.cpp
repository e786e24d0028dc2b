#include "engine/content/ContentError.h"

#include "engine/content/AssetPath.h"
#include "engine/core/Log.h"

namespace engine {

std::string ContentError::ToString() const {
    // "assets/file:pointer: message", the file as seen from the project folder; an error about a whole
    // file (pointer "") reads "assets/file: message".
    std::string line = "content: ";
    const std::string shown = "assets/" + file;
    if (!file.empty())
        line += pointer.empty() ? shown + ": " : shown + ":" + pointer + ": ";
    else if (!pointer.empty())
        line += pointer + ": ";
    // One line, whole: a NUL or newline from a file name or key would cut or split it.
    return asset_path::Shown(line + message);
}

void ContentErrors::Add(std::string file, std::string pointer, std::string message) {
    errors_.push_back({std::move(file), std::move(pointer), std::move(message)});
}

void ContentErrors::LogAll() const {
    for (const auto& e : errors_) Log::Error("content", e.ToString());
}

}  // namespace engine
