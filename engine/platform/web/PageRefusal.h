#pragma once
// The browser page's side of a run that stops before the game begins (a refused address flag, a
// setting that cannot be read): the page shows the reason instead of a blank screen.
#include <string>

namespace engine {

// Hands `message` (the program's own words; empty: the page shows the last line it printed) to the
// page's Module.onRefused.
void TellPageRefused(const std::string& message);

}  // namespace engine
