#pragma once
// Ctrl-C and SIGTERM end a run cleanly: the main loop finishes its frame, the program writes the stored
// settings and the report, and exits with 128 + the signal's number (130, 143). During the start-up,
// before the first frame, nothing has been played yet: a signal then ends the program at once, with one
// line and the same code, however long the loading would still take.
namespace app {

// Takes SIGINT and SIGTERM over; call it before SDL starts, which then keeps its own handlers out.
void CatchStopSignals();
// The start-up is over: from now on a signal ends the run after the frame under way.
void StartUpDone();
// The signal that asked the run to stop; 0 when none did.
int StopSignal();

}  // namespace app
