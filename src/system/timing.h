#pragma once
// Port: the clock and the one wait helper. Every wait in the program goes
// through waitUntil: it sleeps in the event loop until an event arrives or
// the deadline passes, so handlers run nested inside it, and it never
// busy-polls.

#include <functional>

namespace pictavo {

class Timing {
public:
    virtual ~Timing() = default;
    // Seconds since midnight, with fractions; starts again at 0 at midnight.
    virtual double secondsSinceMidnight() = 0;
    // Process the events that are pending now, without waiting for more.
    virtual void processPendingEvents() = 0;
    // Process events until the clock reaches deadline(). The deadline is read
    // again after every event, so a handler may lengthen or shorten the wait.
    // A wait that spans midnight ends at the right moment: readings after
    // midnight count as 86400 plus the reading.
    virtual void waitUntil(const std::function<double()>& deadline) = 0;
};

// Half to the even neighbour (banker's rounding).
double roundHalfEven(double value);

}  // namespace pictavo
