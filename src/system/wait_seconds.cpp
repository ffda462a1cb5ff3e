/*
 * Waits on the shared Timing port from the rounded current second. The deadline lambda holds
 * seconds by reference, so a changed value moves the deadline.
 */
#include "system/wait_seconds.h"

#include "system/ports.h"
#include "system/timing.h"

namespace pictavo {

double waitStart(Timing& clock) { return roundHalfEven(clock.secondsSinceMidnight()); }

void WaitSeconds(const qint32& seconds) {
    Timing& timing = *ports().timing;
    const double start = waitStart(timing);
    timing.waitUntil([&seconds, start] { return start + seconds; });
}

}  // namespace pictavo
