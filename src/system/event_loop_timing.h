#pragma once
// The real clock and wait helper: the wall clock's seconds since midnight and
// Qt's event loop, woken by events or by a precise timer at the deadline.

#include "system/timing.h"

namespace pictavo {

class EventLoopTiming : public Timing {
public:
    // Seconds since midnight, starting again at 0 at midnight.
    using Clock = std::function<double()>;

    // The wall clock.
    EventLoopTiming();
    // Another clock, e.g. one that is moved past midnight.
    explicit EventLoopTiming(Clock clock);

    double secondsSinceMidnight() override;
    void processPendingEvents() override;
    void waitUntil(const std::function<double()>& deadline) override;

private:
    Clock clock_;
};

}  // namespace pictavo
