#pragma once
// Keeps a window's frame rate at a cap by sleeping what is left of each frame, so a game idle on a menu
// does not spin a core where the display does not hold frames back (no vsync: Xvfb, some drivers).
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `framesPerSecond` 0: no cap.
    explicit FramePacer(double framesPerSecond = 0) { SetRate(framesPerSecond); }
    void SetRate(double framesPerSecond);
    double rate() const { return rate_; }

    // Called once a frame, after it was drawn: sleeps until a whole frame period has passed since the
    // previous frame's end. A frame that ran long starts the count afresh instead of being made up for
    // with frames that do not sleep.
    void Wait();
    // The moment Wait would sleep until, given the time now (no sleeping; for tests).
    Clock::time_point Deadline(Clock::time_point now);

private:
    double rate_ = 0;
    Clock::duration period_{};
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace engine
