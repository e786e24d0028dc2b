#include "engine/core/StoredSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Writes `text` to `path` durably: a temporary file in the same folder, flushed to disk, then renamed
// over the old file, and the folder flushed so the rename itself survives a crash.
bool WriteFileDurably(const std::string& path, const std::string& text, std::string& error) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    const std::string dir = fs::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

std::string StoredSettings::filePath() const {
    return dataDir_.empty() ? std::string{} : (fs::path(dataDir_) / "settings.json").string();
}

void StoredSettings::Open(const std::string& dataDir) {
    dataDir_ = dataDir;
    values_.clear();
    dirty_ = false;
    writeFailureLogged_ = false;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    Load();
}

void StoredSettings::Load() {
    const std::string path = filePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return;  // first run: defaults
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        QuarantineBadFile("it cannot be opened");
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        QuarantineBadFile("it is not valid JSON (garbage or truncated)");
        return;
    }
    if (!doc.is_object()) {
        QuarantineBadFile("expected a JSON object of integer values at the top level");
        return;
    }
    std::map<std::string, int> loaded;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_number_integer()) {
            QuarantineBadFile("the value of \"" + it.key() + "\" is not an integer");
            return;
        }
        loaded[it.key()] = it.value().get<int>();
    }
    values_ = std::move(loaded);
}

void StoredSettings::QuarantineBadFile(const std::string& problem) {
    const std::string path = filePath();
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string aside = path + ".bad-" + std::to_string(stamp);
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n)
        aside = path + ".bad-" + std::to_string(stamp) + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec)
        Log::Warning("settings", "settings: " + path + " cannot be read (" + problem +
                                     "); starting from defaults; it could not be moved aside (" +
                                     ec.message() + ")");
    else
        Log::Warning("settings", "settings: " + path + " cannot be read (" + problem +
                                     "); starting from defaults; the file was kept as " + aside);
    values_.clear();
}

int StoredSettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void StoredSettings::SetInt(const std::string& key, int value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

bool StoredSettings::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void StoredSettings::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void StoredSettings::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    if (dataDir_.empty()) return;  // memory only
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    std::string error;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (!WriteFileDurably(filePath(), doc.dump(2) + "\n", error)) {
        if (!writeFailureLogged_)
            Log::Warning("settings", "settings: cannot write " + filePath() + " (" + error +
                                         "); playing on without saving");
        writeFailureLogged_ = true;
        dirty_ = true;  // try again at the next change
        return;
    }
    writeFailureLogged_ = false;
}

}  // namespace engine
