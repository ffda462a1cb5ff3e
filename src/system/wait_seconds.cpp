#include "system/wait_seconds.h"

#include "system/ports.h"
#include "system/timing.h"

namespace pictavo {

void WaitSeconds(const qint32& seconds) {
    Timing* timing = ports().timing;
    // The clock is read in single precision, as the classic timer gives it.
    const double start = roundHalfEven(static_cast<float>(timing->secondsSinceMidnight()));
    timing->waitUntil([&seconds, start] { return start + seconds; });
}

}  // namespace pictavo
