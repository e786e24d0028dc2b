/*
 * Caps the frame rate by sleeping until a deadline that moves on one period per frame; SetRate
 * restarts the count, and a rate of zero or less turns waiting off.
 */
#include "engine/runtime/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::SetRate(double framesPerSecond) {
    rate_ = framesPerSecond > 0 ? framesPerSecond : 0;
    period_ = rate_ > 0
                  ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_))
                  : Clock::duration{};
    started_ = false;
}

FramePacer::Clock::time_point FramePacer::Deadline(Clock::time_point now) {
    if (rate_ <= 0) return now;
    if (!started_ || now > next_ + period_) {
        // The first frame, or one that ran over a whole period: count from now.
        started_ = true;
        next_ = now;
        return now;
    }
    // Stepping from the old deadline, not from now, keeps small sleep errors from adding up.
    next_ += period_;
    return next_ < now ? now : next_;
}

void FramePacer::Wait() {
    if (rate_ <= 0) return;
    const Clock::time_point deadline = Deadline(Clock::now());
    std::this_thread::sleep_until(deadline);
}

}  // namespace engine
