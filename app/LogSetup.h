#pragma once
// The program's log: the filter and file the command line asks for, and the one line a run starts with.
#include "app/CommandLine.h"
#include "engine/runtime/Runtime.h"

namespace app {

// Sets the level, the channels and the log file; false (with a line on stderr) when the file cannot be
// written.
bool SetUpLog(const CommandLine& cl);

// "crowdburst 0.1: data folder <dir>, renderer <device>, assets <dir>" at info level.
void WriteStartLine(const CommandLine& cl, engine::Runtime& runtime);

}  // namespace app
