/*
 * Hands work from a worker thread to the UI thread by queuing lambdas on the application object,
 * each holding the bridge by shared_ptr. It lets the UI side stop the worker and wait for it.
 * stop_, finished_ and each call's done and dropped flags share one mutex and condition variable.
 * runOffUiThread keeps the UI event loop running while work runs on a thread of its own.
 */
#include "core/transfer/ui_thread_bridge.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <chrono>
#include <thread>

namespace pictavo {

bool onUiThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void UiThreadBridge::postToUi(std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;  // the program is ending
    QMetaObject::invokeMethod(
        application,
        [self = shared_from_this(), work = std::move(work)] {
            // target_ is a QPointer, checked on the UI thread just before the work runs, so work
            // for a deleted target is dropped.
            if (self->target_) work();
        },
        Qt::QueuedConnection);
}

bool UiThreadBridge::callOnUi(std::function<void()> work) {
    if (onUiThread()) qFatal("UiThreadBridge::callOnUi called on the UI thread");
    auto done = std::make_shared<bool>(false);
    auto dropped = std::make_shared<bool>(false);
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    // The bridge lives on in the handed-over work, however long the worker waits.
    QMetaObject::invokeMethod(
        application,
        [self = shared_from_this(), done, dropped, work = std::move(work)] {
            // A stop or a gone target drops the work, but dropped still wakes the worker.
            const bool run = !self->stop_ && self->target_;
            if (run) work();
            std::lock_guard lock(self->mutex_);
            *(run ? done : dropped) = true;
            self->changed_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    // A stop wakes the wait at once, so the result is false unless the work had already finished.
    changed_.wait(lock, [&] { return *done || *dropped || stop_; });
    return *done;
}

void UiThreadBridge::workerFinished() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

void UiThreadBridge::requestStop() {
    std::lock_guard lock(mutex_);
    stop_ = true;
    changed_.notify_all();
}

bool UiThreadBridge::finishedWithin(int milliseconds) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [&] { return finished_; });
}

void runOffUiThread(const std::function<void()>& work) {
    // Off the UI thread, or without an application, the work runs right here.
    if (!onUiThread()) return work();
    QEventLoop loop;
    std::thread worker([&] {
        work();
        // Queued: the loop may not have started yet, and quits once it has.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // work and loop are captured by reference, which holds because this frame waits for the thread
    // to end.
    worker.join();
}

}  // namespace pictavo
