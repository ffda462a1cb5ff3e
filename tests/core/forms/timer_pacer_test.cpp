// Pacing a timer's ticks on a clock that moves only when the test moves it.

#include "core/forms/timer_pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/forms/controls.h"

namespace pictavo {
namespace {

using namespace std::chrono;

class TimerPacerTest : public ::testing::Test {
protected:
    TimerPacerTest() {
        timer.setEnabled(true);
        QObject::connect(&timer, &Timer::ticked, [this] { ticks.push_back(now); });
    }

    // Wakes up whenever the pacer asks, until the clock passes `until`.
    void runUntil(microseconds until, int wait) {
        for (; now + milliseconds(wait) <= until; wait = pacer.wake()) now += milliseconds(wait);
    }

    microseconds now{5'000'000};
    Timer timer{nullptr, QStringLiteral("Timer1(0)"), microseconds(15600)};
    TimerPacer pacer{timer, [this] { return now; }};
    std::vector<microseconds> ticks;
};

TEST_F(TimerPacerTest, TicksEvery15Point6MillisecondsOnAverage) {
    const microseconds start = now;
    runUntil(start + seconds(10), pacer.start());
    EXPECT_EQ(ticks.size(), 641u);  // 10 s / 15.6 ms
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Each tick comes at the first whole millisecond at or after its due time.
        const microseconds due = start + microseconds(15600) * static_cast<int>(i + 1);
        ASSERT_GE(ticks[i], due) << "tick " << i;
        ASSERT_LT(ticks[i], due + milliseconds(1)) << "tick " << i;
    }
}

TEST_F(TimerPacerTest, ALateWakeUpGivesOneTickAndTheNextOneIntervalLater) {
    pacer.start();
    now += milliseconds(100);  // six intervals late
    EXPECT_EQ(pacer.wake(), 16);
    EXPECT_EQ(ticks.size(), 1u);
    now += milliseconds(10);
    EXPECT_EQ(pacer.wake(), 6);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimerPacerTest, ADisabledTimerDoesNotTick) {
    runUntil(now + milliseconds(40), pacer.start());
    ASSERT_EQ(ticks.size(), 2u);
    timer.setEnabled(false);
    runUntil(now + milliseconds(100), pacer.wake());
    EXPECT_EQ(ticks.size(), 2u);
}

}  // namespace
}  // namespace pictavo
