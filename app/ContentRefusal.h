#pragma once
// The game does not play content it cannot use. At start-up it runs the content check on its own engine
// (the files it loads stay cached for play); during play, a template or scene that fails to build stops
// the run. Either way each problem goes to stderr, a window also shows the first one on screen, and the
// program exits with code 2.
#include "engine/runtime/Runtime.h"

namespace app {

constexpr int kContentExitCode = 2;

// 0 when every scene, template and level checks out; otherwise reports them and returns 2.
int CheckContentAtStart(engine::Runtime& runtime);
// Reports what failed to build during play (content().failures()); returns 2.
int ReportContentFailure(engine::Runtime& runtime);

}  // namespace app
