#pragma once
// Runs the crowdburst program (or a script) as a player would, capturing what it prints.
#include <string>

#include "support/TempDir.h"

namespace testing_support {

struct ProgramResult {
    int exitCode = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `command` (shell words) with stdout and stderr captured into files in `dir`.
ProgramResult RunCommand(const std::string& command, const TempDir& dir);
// Runs the built program with `args` (shell words).
ProgramResult RunCrowdburst(const std::string& args, const TempDir& dir);

// Lines of `text` (a last line without a newline counts).
int LineCount(const std::string& text);
bool HasLine(const std::string& text, const std::string& line);
std::string ReadFile(const std::string& path);

}  // namespace testing_support
