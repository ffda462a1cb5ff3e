// Handing work between a worker thread and the UI thread: work reaches its
// target only while the target exists, a worker never waits for work that
// will not run, and work moved off the UI thread leaves the UI answering.

#include "core/transfer/ui_thread_bridge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

#include "support/qt_app.h"

namespace pictavo {
namespace {

// Lets the UI thread run posted work until `done` or ten seconds.
bool processEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

class UiThreadBridgeTest : public ::testing::Test {
protected:
    UiThreadBridgeTest() { test::ensureGuiApp(); }
};

TEST_F(UiThreadBridgeTest, WorkRunsOnTheUiThreadWhileItsTargetExists) {
    auto target = std::make_unique<QObject>();
    auto bridge = std::make_shared<UiThreadBridge>(target.get());
    std::atomic<bool> called = false, calledOnUi = false, posted = false;
    std::atomic<bool> result = false;
    std::thread worker([&] {
        result = bridge->callOnUi([&] { calledOnUi = onUiThread(); });
        bridge->postToUi([&] { posted = true; });
        called = true;
    });
    ASSERT_TRUE(processEventsUntil([&] { return called && posted; }));
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_TRUE(calledOnUi);
}

TEST_F(UiThreadBridgeTest, WorkForATargetThatIsGoneIsDroppedAndNobodyWaitsForIt) {
    auto target = std::make_unique<QObject>();
    auto bridge = std::make_shared<UiThreadBridge>(target.get());
    std::atomic<bool> ran = false, workerDone = false, result = true;
    bridge->postToUi([&] { ran = true; });  // pending when the target goes
    target.reset();
    std::thread worker([&] {
        result = bridge->callOnUi([&] { ran = true; });
        workerDone = true;
    });
    EXPECT_TRUE(processEventsUntil([&] { return bool(workerDone); }));
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_FALSE(result);
    EXPECT_FALSE(ran);
}

TEST_F(UiThreadBridgeTest, AStopReleasesAWorkerWaitingForTheUiThread) {
    QObject target;
    auto bridge = std::make_shared<UiThreadBridge>(&target);
    std::atomic<bool> ran = false, result = true;
    std::thread worker([&] {
        result = bridge->callOnUi([&] { ran = true; });  // the UI thread does not run events
        bridge->workerFinished();
    });
    bridge->requestStop();
    EXPECT_TRUE(bridge->finishedWithin(10000));
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_FALSE(result);
    EXPECT_FALSE(ran);  // a stop also drops the work still pending
}

TEST_F(UiThreadBridgeTest, CallOnUiOnTheUiThreadEndsTheProgramInsteadOfWaitingForever) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            test::ensureGuiApp();
            QObject target;
            auto bridge = std::make_shared<UiThreadBridge>(&target);
            bridge->callOnUi([] {});
        },
        "callOnUi called on the UI thread");
}

TEST_F(UiThreadBridgeTest, WorkRunOffTheUiThreadLeavesTheUiThreadAnswering) {
    std::atomic<bool> uiAnswered = false;
    std::atomic<bool> ranOffUi = false, sawUiAnswer = false;
    QTimer::singleShot(0, [&] { uiAnswered = true; });
    runOffUiThread([&] {
        ranOffUi = !onUiThread();
        QElapsedTimer clock;
        clock.start();
        while (!uiAnswered && clock.elapsed() < 10000) QThread::msleep(1);
        sawUiAnswer = bool(uiAnswered);
    });
    EXPECT_TRUE(ranOffUi);
    EXPECT_TRUE(sawUiAnswer);
}

}  // namespace
}  // namespace pictavo
