#pragma once
// The engine's log: one level, written to stderr and optionally a file. Engine messages carry a short
// subsystem prefix ("physics: ..."); the game's own messages are written exactly as the game says them.
// Tests add a listener to capture lines.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    using Listener = std::function<void(const std::string& line)>;

    // Writes one line (a trailing newline is added).
    static void Write(std::string_view line);

    static void SetStderr(bool enabled);
    // Appends every following line to `path`; an empty path closes the file. Returns false when the
    // file cannot be opened (the log goes on to stderr).
    static bool SetFile(const std::string& path);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
