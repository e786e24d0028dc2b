#pragma once
// Ctrl-C and SIGTERM end a run cleanly: the main loop finishes its frame, the program writes the stored
// settings and the report, and exits with 128 + the signal's number (130, 143).
namespace app {

// Takes SIGINT and SIGTERM over; call it before SDL starts, which then keeps its own handlers out.
void CatchStopSignals();
// The signal that asked the run to stop; 0 when none did.
int StopSignal();

}  // namespace app
