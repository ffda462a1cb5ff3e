/*
 * Provides the real Timing: a wall clock in seconds since midnight, a pass over pending events,
 * and a wait that runs the event loop until a deadline, counting on past midnight.
 */
#include "system/event_loop_timing.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace pictavo {

namespace {
constexpr double kSecondsPerDay = 86400.0;
constexpr double kLongestSleep = 3600.0;  // seconds
}  // namespace

// Rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
double roundHalfEven(double value) {
    double whole = std::floor(value);
    double fraction = value - whole;
    if (fraction > 0.5) return whole + 1;
    if (fraction < 0.5) return whole;
    return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1;
}

EventLoopTiming::EventLoopTiming()
    : clock_([] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }) {}

EventLoopTiming::EventLoopTiming(Clock clock) : clock_(std::move(clock)) {}

double EventLoopTiming::secondsSinceMidnight() { return clock_(); }

void EventLoopTiming::processPendingEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void EventLoopTiming::waitUntil(const std::function<double()>& deadline) {
    const double first = secondsSinceMidnight();
    // A reading over twelve hours below the first means midnight passed: first 86390, now 5 reads
    // 86405.
    auto reading = [&] {
        double now = secondsSinceMidnight();
        // Past midnight the clock starts again at 0: continue the count.
        return now + 43200.0 < first ? now + kSecondsPerDay : now;
    };
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (;;) {
        // The deadline is read again on each pass, so it may move during the wait.
        const double remaining = deadline() - reading();
        if (remaining <= 0) return;
        // Wake at the deadline at the latest; any event wakes sooner.
        wake.start(static_cast<int>(std::ceil(std::min(remaining, kLongestSleep) * 1000.0)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace pictavo
