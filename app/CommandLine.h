#pragma once
// The program's command line: what a run is asked to do.
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/GameHooks.h"
#include "engine/runtime/RuntimeOptions.h"

namespace app {

struct CommandLine {
    engine::RuntimeOptions runtime;
    long frames = 0;                // --frames: stop after this many frames; 0: no limit
    int levels = 0;                 // --levels: stop after this many levels were played; 0: no limit
    std::optional<int> startLevel;  // --level: start at this level counter
    bool autoplay = false;          // --autoplay
    bool dev = false;               // --dev: the developer utilities (P/O captures, --finish)
    std::string autoplayStyle;      // --autoplay=aim|careless|naive (aim when the flag has no value)
    engine::FinishRequest finish = engine::FinishRequest::None;  // --finish win|lose
    bool report = false;        // --report [FILE]: the game state as JSON at exit
    std::string reportFile;     // where: "-" (also a bare --report) standard output
    bool summary = false;       // --summary: a few words on the run at exit (levels, people, coins)
    bool watch = false;         // --watch: reload the current level when its files change
    bool checkContent = false;  // --check-content: check the assets, print the problems, play nothing
    std::string logFile;        // --log: every line of every level to this file
    engine::LogLevel logLevel = engine::LogLevel::Info;  // --log-level, --verbose (debug)
    std::set<std::string, std::less<>> logChannels;      // --log-channels; empty: every channel
};

// The outcome of reading the command line: either a command line to run, or an exit with a message
// (the help text with code 0, a one-line error with code 2).
struct ParseResult {
    std::optional<CommandLine> commandLine;
    int exitCode = 0;
    std::string message;
};

ParseResult ParseCommandLine(int argc, char** argv);

// The version --version prints and the start line names.
inline constexpr const char* kVersion = "0.1";

// $XDG_DATA_HOME/crowdburst (when it is an absolute path), else ~/.local/share/crowdburst; empty when
// neither can be found.
std::string DefaultDataDir();

}  // namespace app
