#pragma once
// Who calls the frame. On the desktop the program loops itself; in a browser page the page calls one
// frame per animation frame (requestAnimationFrame) and the program must return to it in between.
#include <functional>
#include <string>

namespace engine {

// Calls `frame` once per frame until it returns false. On the desktop this returns then. In a browser
// this returns never: the caller's stack is given up, so `frame` must own (or point to heap objects
// for) everything it uses; after it returns false the page keeps showing the last picture.
void RunFrameLoop(std::function<bool()> frame);

// Whether the loop can end at all: false in a browser page, which cannot close itself (so Escape
// does not freeze it).
bool FrameLoopCanEnd();

// Whether the frames already come at the display's rate: true in a browser page (each frame is an
// animation frame), so the program must not sleep to pace them.
bool FrameLoopIsPaced();

// Lets the page read the run's state: in a browser, the page's script calls crowdburst_state() and
// gets what `state` returns (a JSON report) as text; elsewhere this does nothing.
void PublishState(std::function<std::string()> state);

}  // namespace engine
