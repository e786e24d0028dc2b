#pragma once
// The stored settings: integers by string key, kept in memory and written through to
// <dataDir>/settings.json at the end of every frame in which something changed. Writes go to a
// temporary file that is flushed to disk and renamed over the old one, so a crash at any moment
// leaves either the old or the new file, never a broken one. A missing file starts from defaults; an
// unreadable one starts from defaults with one log line and is moved aside as settings.json.bad-<time>.
// An unwritable folder is logged once and play goes on in memory.
#include <map>
#include <optional>
#include <string>

namespace engine {

class StoredSettings {
public:
    StoredSettings() = default;  // memory only, until Open
    // Loads <dataDir>/settings.json (creating the folder when needed).
    void Open(const std::string& dataDir);
    const std::string& dataDir() const { return dataDir_; }
    std::string filePath() const;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Writes the file if anything changed since the last flush. Called at the end of every frame.
    void Flush();
    bool dirty() const { return dirty_; }

private:
    void Load();
    void QuarantineBadFile(const std::string& problem);

    std::string dataDir_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
    bool writeFailureLogged_ = false;
};

}  // namespace engine
