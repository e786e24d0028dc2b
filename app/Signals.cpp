#include "app/Signals.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace app {
namespace {

// A signal handler may only set a flag of this type; the main loop reads it after each frame.
volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t startingUp = 1;

extern "C" void OnStopSignal(int signal) {
    if (startingUp) {
        // Nothing has been played, so nothing is lost: end at once rather than after the loading. Only
        // calls that are safe in a handler.
        const char* line = signal == SIGINT ? "crowdburst: stopped by SIGINT during the start-up\n"
                                            : "crowdburst: stopped by SIGTERM during the start-up\n";
        if (::write(STDERR_FILENO, line, std::strlen(line)) < 0) {
        }
        ::_exit(128 + signal);
    }
    stopSignal = signal;
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESETHAND;  // a second Ctrl-C ends the program at once
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void StartUpDone() {
    startingUp = 0;
}

int StopSignal() {
    return stopSignal;
}

}  // namespace app
