/*
 * Runs shell commands to their end, passing their output through files in the caller's folder, and
 * offers small helpers for looking through the captured text line by line.
 */
#include "support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testing_support {

ProgramResult RunCommand(const std::string& command, const TempDir& dir) {
    const std::string outFile = dir.File("program-out.txt"), errFile = dir.File("program-err.txt");
    // The parentheses make the redirections cover the whole of a compound command, and /dev/null
    // gives a program that reads input an immediate end of file instead of a wait.
    const std::string shell = "(" + command + ") >" + outFile + " 2>" + errFile + " </dev/null";
    const int status = std::system(shell.c_str());
    ProgramResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(outFile);
    r.err = ReadFile(errFile);
    return r;
}

ProgramResult RunCrowdburst(const std::string& args, const TempDir& dir) {
    return RunCommand(std::string(CROWDBURST_BINARY) + " " + args, dir);
}

int LineCount(const std::string& text) {
    std::istringstream in(text);
    int count = 0;
    for (std::string line; std::getline(in, line);) ++count;
    return count;
}

// Matches whole lines only: "ab" is not found in "abc".
bool HasLine(const std::string& text, const std::string& wanted) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line == wanted) return true;
    return false;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
