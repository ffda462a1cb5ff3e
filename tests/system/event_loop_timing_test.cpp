// The real wait helper: it sleeps in the event loop until the deadline,
// reads the deadline again after every event, and continues its count past
// midnight. Its clock is a stand-in that runs at the real pace from a chosen
// time of day, so the helper's own timer wakes it.

#include "system/event_loop_timing.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cmath>
#include <limits>

#include "support/qt_app.h"

namespace pictavo {
namespace {

constexpr double kSecondsPerDay = 86400.0;

class EventLoopTimingTest : public ::testing::Test {
protected:
    EventLoopTimingTest() {
        test::ensureGuiApp();
        elapsed.start();
    }

    // Seconds since midnight, starting at `startAt` and wrapping at midnight.
    double clock() {
        ++clockReadings;
        return std::fmod(startAt + elapsed.nsecsElapsed() / 1e9, kSecondsPerDay);
    }

    // Waits for the deadline; a helper that never wakes is stopped after a
    // few seconds and reported.
    void waitFor(const std::function<double()>& deadline) {
        bool stuck = false;
        QTimer guard;
        runAfter(guard, 5000, [&] { stuck = true; });
        timing.waitUntil(
            [&] { return stuck ? -std::numeric_limits<double>::infinity() : deadline(); });
        EXPECT_FALSE(stuck) << "the wait did not end at its deadline";
    }

    // Runs the action once after the milliseconds, unless the timer is gone.
    static void runAfter(QTimer& timer, int ms, std::function<void()> action) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, std::move(action));
        timer.start(ms);
    }

    double startAt = 36000.0;  // 10:00
    int clockReadings = 0;
    QElapsedTimer elapsed;
    EventLoopTiming timing{[this] { return clock(); }};
};

TEST_F(EventLoopTimingTest, SleepsUntilTheDeadlineWithoutPolling) {
    const double deadline = timing.secondsSinceMidnight() + 0.15;
    clockReadings = 0;
    waitFor([&] { return deadline; });
    EXPECT_GE(timing.secondsSinceMidnight(), deadline);
    // A few readings at each wake-up, not thousands of busy-polling.
    EXPECT_LT(clockReadings, 20);
}

// A handler running inside the wait moves the deadline; the helper follows.
TEST_F(EventLoopTimingTest, TheDeadlineIsReadAgainAfterEveryEvent) {
    const struct {
        const char* what;
        double firstWait, laterWait;  // seconds from the start, and from the handler's run
    } cases[] = {{"shortened", 60.0, 0.05}, {"lengthened", 0.05, 0.2}};
    for (const auto& c : cases) {
        double deadline = timing.secondsSinceMidnight() + c.firstWait;
        QTimer handler;
        runAfter(handler, 20, [&] { deadline = timing.secondsSinceMidnight() + c.laterWait; });
        waitFor([&] { return deadline; });
        EXPECT_GE(timing.secondsSinceMidnight(), deadline) << c.what;
    }
}

TEST_F(EventLoopTimingTest, AWaitAcrossMidnightEndsAfterTheClockStartsAgain) {
    startAt = kSecondsPerDay - 0.1;  // 23:59:59.9
    const double deadline = timing.secondsSinceMidnight() + 0.2;
    ASSERT_GT(deadline, kSecondsPerDay);
    waitFor([&] { return deadline; });
    const double now = timing.secondsSinceMidnight();
    EXPECT_GE(now, deadline - kSecondsPerDay);
    EXPECT_LT(now, 1.0) << "ended before midnight";
}

}  // namespace
}  // namespace pictavo
