#pragma once
// Between a worker thread and the user-interface thread: the worker hands
// the UI thread what only it may do (ask the user, change a control) and
// waits where it needs the outcome; the UI thread asks the worker to stop.

#include <QObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace pictavo {

class WorkerBridge : public std::enable_shared_from_this<WorkerBridge> {
public:
    // `ui` lives on the UI thread; work handed over after it is gone is dropped.
    explicit WorkerBridge(QObject* ui) : ui_(ui) {}

    // Worker side. Runs `work` on the UI thread and waits until it is done.
    // False, at once, when a stop was asked for before it was done.
    bool callOnUi(std::function<void()> work);
    // Runs `work` on the UI thread without waiting for it.
    void postToUi(std::function<void()> work);
    bool stopRequested() const { return stop_; }
    const std::atomic<bool>& stopFlag() const { return stop_; }
    // The worker's last step: says it is finished, to finishedWithin().
    void workerFinished();

    // UI side. Asks the worker to stop; a worker waiting for the UI returns.
    void requestStop();
    // Waits at most `milliseconds` for the worker to finish; true when it has.
    bool finishedWithin(int milliseconds);

private:
    QPointer<QObject> ui_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool finished_ = false;
};

}  // namespace pictavo
