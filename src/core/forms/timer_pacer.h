#pragma once
// Paces the ticks of a Timer model on a steady clock. A wake-up can only be
// asked for in whole milliseconds, so the pacer keeps the due time of each
// tick in microseconds and asks for the wake-up that reaches it: an interval
// of 15.6 ms holds on average. A wake-up that comes an interval or more late
// gives one tick, not a burst, as a system timer does.

#include <chrono>
#include <functional>

namespace pictavo {

class Timer;

class TimerPacer {
public:
    using Clock = std::function<std::chrono::microseconds()>;

    // The clock is steady; by default the system's steady clock.
    explicit TimerPacer(Timer& timer, Clock clock = {});

    // The timer was enabled: its first tick falls one interval from now.
    // Returns the milliseconds until then.
    int start();
    // A wake-up: ticks the timer when it is enabled and a tick is due.
    // Returns the milliseconds until the next tick is due, at least 1.
    int wake();

private:
    int millisecondsUntilDue(std::chrono::microseconds now) const;

    Timer& timer_;
    Clock clock_;
    std::chrono::microseconds due_{0};
};

}  // namespace pictavo
