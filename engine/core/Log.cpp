/*
 * Sends each log line to stderr, an appended file and registered listeners, through one
 * process-wide state behind a single mutex. The level and channel filter governs stderr alone.
 * Write does its output while holding the mutex, so lines logged from different threads stay
 * whole, then calls the listeners after releasing it. A failed file write closes the file, and its
 * reason is kept for FileFailure until the next SetFile.
 */
#include "engine/core/Log.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// In the order of LogLevel's values, since LogLevelName and ParseLogLevel convert between index
// and level by a cast.
constexpr std::array<std::string_view, 4> kLevelNames = {"error", "warning", "info", "debug"};

// The log is an engine service shared by the whole program.
struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    LogLevel level = LogLevel::Info;
    std::set<std::string, std::less<>> channels;  // empty: every channel
    std::ofstream file;
    std::string filePath;
    std::string fileFailure;  // why the file stopped taking lines; "" while it takes them
    int nextId = 1;
    std::vector<std::pair<int, Log::EntryListener>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

// The caller holds the mutex. Lower values are more severe: at level Info with channels
// {"physics"}, Info on "balls" is hidden while Warning on "balls" shows.
bool ShowsLocked(const LogState& s, LogLevel level, std::string_view channel) {
    if (level > s.level) return false;
    if (level <= LogLevel::Warning || s.channels.empty()) return true;
    return s.channels.contains(channel);
}

// "physics: ..." names the physics channel; a line without such a prefix is "general".
std::string_view ChannelOfPrefix(std::string_view line) {
    // "physics: hit" gives "physics"; "Ball 2: hit" gives "general", as capitals, digits and
    // spaces rule a prefix out.
    const size_t colon = line.find(": ");
    if (colon == std::string_view::npos || colon == 0) return "general";
    for (char c : line.substr(0, colon))
        if (!(c >= 'a' && c <= 'z')) return "general";
    return line.substr(0, colon);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    return kLevelNames[static_cast<size_t>(level)];
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (size_t i = 0; i < kLevelNames.size(); ++i)
        if (kLevelNames[i] == name) return static_cast<LogLevel>(i);
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view channel, std::string_view text) {
    LogState& s = State();
    std::vector<EntryListener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr && ShowsLocked(s, level, channel)) {
            std::fwrite(text.data(), 1, text.size(), stderr);
            std::fputc('\n', stderr);
        }
        if (s.file.is_open()) {
            // Cleared so that a failure below does not report an errno left by some earlier call.
            errno = 0;
            s.file << text << '\n';
            // Flushing each line brings a write error to the check below instead of leaving it for
            // a later line.
            s.file.flush();
            if (!s.file) {
                // Said once, on stderr whatever the filter: the file takes no more lines.
                s.fileFailure = "cannot write the log file '" + s.filePath + "' (" +
                                (errno ? std::strerror(errno) : "the write failed") + ")";
                s.file.close();
                const std::string line = "core: " + s.fileFailure + "; the log goes on to stderr only\n";
                std::fwrite(line.data(), 1, line.size(), stderr);
            }
        }
        // Copied so that listeners run unlocked: one that logs or removes itself would otherwise
        // lock this non-recursive mutex twice. A listener removed meanwhile may still get this
        // line.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    const Entry entry{level, channel, text};
    for (auto& l : listeners) l(entry);
}

void Log::Write(std::string_view line) {
    Write(LogLevel::Warning, ChannelOfPrefix(line), line);
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

void Log::SetChannels(std::set<std::string, std::less<>> channels) {
    std::lock_guard lock(State().mutex);
    State().channels = std::move(channels);
}

bool Log::Shows(LogLevel level, std::string_view channel) {
    std::lock_guard lock(State().mutex);
    return ShowsLocked(State(), level, channel);
}

void Log::SetStderr(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.file.clear();
    s.filePath = path;
    s.fileFailure.clear();
    // An empty path ends here, with the old file closed and its failure text dropped.
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

std::string Log::FileFailure() {
    std::lock_guard lock(State().mutex);
    return State().fileFailure;
}

int Log::AddListener(Listener listener) {
    // The adapter hands the listener a string of its own; ids come from one sequence, so
    // RemoveListener serves both kinds.
    return AddEntryListener([l = std::move(listener)](const Entry& e) { l(std::string(e.text)); });
}

int Log::AddEntryListener(EntryListener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
