/*
 * Turns analytics calls into JSON lines, held in memory and, given a data folder, appended to a
 * file. The static calls look up the current engine's service and stamp the line with its frame
 * number; Append then does the storing and writing.
 */
#include "engine/platform/Analytics.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

long CurrentFrame() {
    return Engine::HasCurrent() ? Engine::Current().time().frameCount() : 0;
}

}  // namespace

Analytics::Analytics(std::string dataDir) {
    if (!dataDir.empty()) filePath_ = (std::filesystem::path(dataDir) / "events.jsonl").string();
}

Analytics* Analytics::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetService<Analytics>() : nullptr;
}

void Analytics::Initialize() {
    Analytics* self = Get();
    if (!self) return;
    self->initialized_ = true;
    nlohmann::json line = {{"event", "initialize"}, {"frame", CurrentFrame()}};
    self->Append(line.dump());
}

void Analytics::SetCustomDimension(int index, const std::string& value) {
    Analytics* self = Get();
    if (!self) return;
    nlohmann::json line = {
        {"event", "setCustomDimension"}, {"frame", CurrentFrame()}, {"index", index}, {"value", value}};
    self->Append(line.dump());
}

void Analytics::Append(std::string line) {
    // Stored before any file work, so a failed write still leaves the line in lines().
    lines_.push_back(line);
    if (filePath_.empty()) return;
    // The error_code overload reports failure without throwing; a folder that could not be made
    // shows up when the open fails.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(filePath_).parent_path(), ignored);
    std::ofstream out(filePath_, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    // Pushes the buffered line out now, so a write error is in the stream's state before the check
    // below.
    out.flush();
    if (!out && !writeFailureLogged_) {
        writeFailureLogged_ = true;
        Log::Warning("analytics", "analytics: cannot append to " + filePath_ + " (" + std::strerror(errno) +
                                      "); events are kept in memory only");
    }
}

}  // namespace engine
