/*
 * Worker and UI thread meet on one mutex and condition variable: each call's done flag, stop_ and
 * finished_ are set under it, and every change wakes all waiters, which each recheck their own
 * condition.
 */
#include "panel/worker_bridge.h"

#include <chrono>

namespace pictavo {

void WorkerBridge::postToUi(std::function<void()> work) {
    // Without the UI object the work is dropped, and callOnUi then waits until a stop is
    // requested.
    if (ui_) QMetaObject::invokeMethod(ui_.data(), std::move(work), Qt::QueuedConnection);
}

bool WorkerBridge::callOnUi(std::function<void()> work) {
    auto done = std::make_shared<bool>(false);
    // The bridge lives on in the handed-over work, however long the worker waits.
    postToUi([self = shared_from_this(), done, work = std::move(work)] {
        if (self->stop_) return;
        work();
        // The done flag is set under the mutex so that the worker cannot miss the notify between
        // its check and its wait.
        std::lock_guard lock(self->mutex_);
        *done = true;
        self->changed_.notify_all();
    });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return *done || stop_; });
    return *done;
}

void WorkerBridge::workerFinished() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

void WorkerBridge::requestStop() {
    std::lock_guard lock(mutex_);
    stop_ = true;
    changed_.notify_all();
}

bool WorkerBridge::finishedWithin(int milliseconds) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [&] { return finished_; });
}

}  // namespace pictavo
