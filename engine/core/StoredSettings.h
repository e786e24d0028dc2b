#pragma once
// The stored settings: integers by string key, kept in memory and written through to
// <dataDir>/settings.json at the end of every frame in which something changed.
//
// Saving writes a fresh temporary file in the data folder (a new name that cannot be a link or an
// existing file), flushes it to disk, renames it over the old file and flushes the folder, so a crash
// at any moment leaves either the old or the new file, never a broken one, and never touches a file
// outside the folder. A temporary file left by a killed save is removed at the next start.
//
// Reading keeps all it can: every integer value is kept (clamped, with one log line, when it does not
// fit a setting's range, or the range its reader asks for with GetIntWithin); a value that is not an integer
// is reported, not used, and written back as it is with every save, as is any key this game does not know.
// Only a file that is not a JSON object at all starts from defaults, with one log line, and is moved aside as
// settings.json.bad-<time>. A file that exists but cannot be read (no permission, a folder in its place) is
// left alone: the run plays from defaults without saving. An unwritable folder is logged once and play goes
// on in memory.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class StoredSettings {
public:
    StoredSettings() = default;  // memory only, until Open
    // Loads <dataDir>/settings.json (creating the folder when needed).
    void Open(const std::string& dataDir);
    const std::string& dataDir() const { return dataDir_; }
    std::string filePath() const;

    // The range every setting's value is kept in.
    static constexpr int kMin = -2147483647 - 1;
    static constexpr int kMax = 2147483647;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    // The value kept within [low, high]: a stored value outside (a damaged or hand-edited file) is
    // clamped, logged once and stored so.
    int GetIntWithin(const std::string& key, int defaultValue, int low, int high);
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Writes the file if anything changed since the last flush. Called at the end of every frame.
    void Flush();
    bool dirty() const { return dirty_; }
    // The reason the last save failed, or "" while saving works (a full disk, a read-only folder).
    const std::string& writeFailure() const { return writeFailure_; }
    // Whether any save of this run failed, even one that a later save made good.
    bool anyWriteFailed() const { return anyWriteFailed_; }
    // Called after each successful write of the file (a browser copies it to its lasting storage then).
    void OnWritten(std::function<void()> hook) { onWritten_ = std::move(hook); }

    // Every integer setting, and the entries of the file kept as they are (values that are not integers).
    const std::map<std::string, int>& values() const { return values_; }
    const nlohmann::json& keptAsTheyAre() const { return kept_; }

private:
    void Load();
    void RemoveLeftoverTemporaryFiles();
    void QuarantineBadFile(const std::string& problem);
    // Writes the whole store to the file; false with the reason in `error`.
    bool Save(std::string& error);

    std::string dataDir_;
    std::map<std::string, int> values_;
    nlohmann::json kept_ = nlohmann::json::object();
    bool dirty_ = false;
    std::string writeFailure_;
    bool anyWriteFailed_ = false;
    bool saving_ = true;  // false when the file could not be read: it is left as it is
    std::function<void()> onWritten_;
};

}  // namespace engine
