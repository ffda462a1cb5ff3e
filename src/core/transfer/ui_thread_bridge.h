#pragma once
// Between a worker thread and the user-interface thread: the worker hands
// the UI thread what only it may do (ask the user, change a control) and
// waits where it needs the outcome; the UI thread asks the worker to stop.
//
// Work is posted to the application object, which lives as long as the UI
// thread runs. The object the work is for (a window's model) is looked at
// only there, on the UI thread, right before the work runs: work for an
// object that is gone by then is dropped.

#include <QObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace pictavo {

class UiThreadBridge : public std::enable_shared_from_this<UiThreadBridge> {
public:
    // Made on the UI thread, for `target`, which lives there.
    explicit UiThreadBridge(QObject* target) : target_(target) {}

    // Worker side. Runs `work` on the UI thread and waits until it is done.
    // False, at once, when a stop was asked for before it was done, and when
    // the target is gone. Called on the UI thread it would wait for itself:
    // that ends the program with a message.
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
    // Read only on the UI thread.
    QPointer<QObject> target_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool finished_ = false;
};

// True on the thread of the application object.
bool onUiThread();

// Runs `work` on a thread of its own while the calling UI thread goes on
// handling events (the window repaints and answers), and returns when the
// work is done. Off the UI thread, or without an application object, it runs
// `work` where it is called.
void runOffUiThread(const std::function<void()>& work);

}  // namespace pictavo
