/*
 * Paces a Timer model's ticks. `start` sets the first due time one interval ahead. Each `wake`
 * ticks at most once and returns the whole milliseconds until the next due time.
 */
#include "core/forms/timer_pacer.h"

#include <algorithm>

#include "core/forms/controls.h"

namespace pictavo {

namespace {
std::chrono::microseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}
}  // namespace

TimerPacer::TimerPacer(Timer& timer, Clock clock)
    : timer_(timer), clock_(clock ? std::move(clock) : Clock(steadyNow)) {}

int TimerPacer::start() {
    const std::chrono::microseconds now = clock_();
    due_ = now + timer_.interval();
    return millisecondsUntilDue(now);
}

int TimerPacer::wake() {
    const std::chrono::microseconds now = clock_();
    if (now >= due_ && timer_.enabled() && timer_.interval().count() > 0) {
        due_ += timer_.interval();
        // Catching up would burst, so a due time still past restarts from now. Interval 10 ms, due
        // at 100, woken at 135: 110 ≤ 135, so the next tick is due at 145.
        if (due_ <= now) due_ = now + timer_.interval();
        timer_.tick();
    }
    return millisecondsUntilDue(now);
}

int TimerPacer::millisecondsUntilDue(std::chrono::microseconds now) const {
    // Rounding up never wakes early: 15.6 ms asks for 16. The floor of 1 keeps a past due time
    // from asking for 0 or less.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due_ - now);
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(1, wait.count()));
}

}  // namespace pictavo
