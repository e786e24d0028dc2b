#pragma once
// The engine's log: lines with a level and a channel (the subsystem that writes them), written to stderr
// when they pass the filter, to the log file (every level) and to listeners (every level; tests capture
// lines this way). The text is written exactly as given: engine lines carry their subsystem as a short
// prefix ("physics: ..."), the game's own diagnostic lines are written as the game says them.
//
//     engine::Log::Warning("physics", "physics: 'Ball' has no collider");
//     engine::Log::Debug("balls", "1111111111111111");
//
// The filter on stderr: lines at or above the level (default Info: errors, warnings and the few info
// lines), plus, when channels are chosen, only those channels' info and debug lines (errors and
// warnings always show).
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Error, Warning, Info, Debug };

// "error", "warning", "info", "debug"; and back (nullopt for any other word).
std::string_view LogLevelName(LogLevel level);
std::optional<LogLevel> ParseLogLevel(std::string_view name);

class Log {
public:
    struct Entry {
        LogLevel level;
        std::string_view channel;
        std::string_view text;
    };
    using Listener = std::function<void(const std::string& line)>;
    using EntryListener = std::function<void(const Entry& entry)>;

    // Writes one line (a trailing newline is added).
    static void Write(LogLevel level, std::string_view channel, std::string_view text);
    static void Error(std::string_view channel, std::string_view text) {
        Write(LogLevel::Error, channel, text);
    }
    static void Warning(std::string_view channel, std::string_view text) {
        Write(LogLevel::Warning, channel, text);
    }
    static void Info(std::string_view channel, std::string_view text) {
        Write(LogLevel::Info, channel, text);
    }
    static void Debug(std::string_view channel, std::string_view text) {
        Write(LogLevel::Debug, channel, text);
    }
    // A line without a level is a warning, on the channel its "name: " prefix names ("general" without).
    static void Write(std::string_view line);

    // Lines on stderr: those at `level` and above; with channels, the info and debug lines only of them.
    static void SetLevel(LogLevel level);
    static void SetChannels(std::set<std::string, std::less<>> channels);
    // Whether a line would reach stderr (callers can skip building a costly line that would not).
    static bool Shows(LogLevel level, std::string_view channel);

    static void SetStderr(bool enabled);
    // Appends every following line, of every level, to `path`; an empty path closes the file. Returns
    // false when the file cannot be opened (the log goes on to stderr).
    static bool SetFile(const std::string& path);
    // Why the log file stopped taking lines (a full disk): "cannot write the log file 'F' (reason)",
    // said once on stderr when it happened; "" while it takes them, or when there is none.
    static std::string FileFailure();

    // Returns an id for RemoveListener. Listeners hear every line, whatever the filter.
    static int AddListener(Listener listener);
    static int AddEntryListener(EntryListener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
