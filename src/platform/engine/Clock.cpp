/*
 * Measures seconds on the steady clock since construction and paces frames by sleeping until one
 * frame length after the previous frame.
 */
#include "platform/engine/Clock.h"

#include <thread>

namespace engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::NextFrame(double frameSeconds) {
    const double due = lastFrame_ + frameSeconds;
    const double now = Now();
    // A frame that is already late skips the sleep.
    if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
    lastFrame_ = std::max(Now(), due);
    if (lastFrame_ - due > 0.25) lastFrame_ = Now();  // fell far behind: do not try to catch up
}

}  // namespace engine
