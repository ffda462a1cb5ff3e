// A check that may never come back is given up after its time limit, and is
// not started again while it still runs.

#include "system/time_limited.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <thread>

namespace pictavo {
namespace {

using namespace std::chrono_literals;

TEST(AnswerWithin, GivesTheAnswerInTimeAndNoneForACheckThatHangs) {
    EXPECT_EQ(answerWithin("quick yes", 1000ms, [] { return true; }), std::optional<bool>(true));
    EXPECT_EQ(answerWithin("quick no", 1000ms, [] { return false; }), std::optional<bool>(false));

    std::atomic<bool> release = false;
    std::atomic<int> started = 0;
    const auto hangs = [&] {
        ++started;
        while (!release) std::this_thread::sleep_for(1ms);
        return true;
    };
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(answerWithin("dead share", 50ms, hangs), std::nullopt);
    EXPECT_LT(clock.elapsed(), 2000);
    // While the first still hangs, the same check gives no answer at once.
    clock.restart();
    EXPECT_EQ(answerWithin("dead share", 5000ms, hangs), std::nullopt);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(started, 1);

    release = true;
    std::optional<bool> answer;
    for (int i = 0; i < 2000 && !answer; ++i) {
        answer = answerWithin("dead share", 1000ms, [] { return false; });
        if (!answer) std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(answer, std::optional<bool>(false));  // the share came back
}

}  // namespace
}  // namespace pictavo
