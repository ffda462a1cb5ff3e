#pragma once
// The real clock and wait helper: the wall clock's seconds since midnight and
// Qt's event loop, woken by events or by a precise timer at the deadline.

#include "system/timing.h"

namespace pictavo {

class EventLoopTiming : public Timing {
public:
    double secondsSinceMidnight() override;
    void processPendingEvents() override;
    void waitUntil(const std::function<double()>& deadline) override;
};

}  // namespace pictavo
