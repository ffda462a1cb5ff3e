/*
 * Shares the parts of each runParts() call between the caller and a fixed set of threads started
 * on first use. Each call wraps its function in a Batch, whose parts go to whichever thread claims
 * the next index. The caller queues the batch, works on it itself, takes it off the queue and then
 * waits until every part has ended. Serving threads work on the queue's front batch until all its
 * parts are claimed, then drop it.
 */
#include "core/pictures/jpeg/jpeg_decode_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace pictavo::jpeg {

namespace {

// The parts of one call. A thread that takes it up after all its parts were
// claimed holds only the batch itself, never the caller's function.
class Batch {
public:
    Batch(int parts, const std::function<void(int)>& part) : parts_(parts), part_(part) {}

    // Runs parts until none is left to claim.
    void work() {
        // fetch_add hands each index to exactly one thread; an index at or past parts_ ends the
        // loop.
        for (int index = next_.fetch_add(1); index < parts_; index = next_.fetch_add(1)) {
            std::exception_ptr failure;
            try {
                part_(index);
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(mutex_);
            // Only the first exception caught is kept; later ones are dropped.
            if (failure && !failure_) failure_ = failure;
            // done_ counts finished parts, failed or not, so wait() returns even after a throw.
            if (++done_ == parts_) allDone_.notify_all();
        }
    }
    bool allClaimed() const { return next_.load() >= parts_; }
    void wait() {
        std::unique_lock lock(mutex_);
        allDone_.wait(lock, [this] { return done_ == parts_; });
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    const int parts_;
    const std::function<void(int)>& part_;
    std::atomic<int> next_{0};
    std::mutex mutex_;
    std::condition_variable allDone_;
    int done_ = 0;
    std::exception_ptr failure_;
};

class Workers {
public:
    Workers() {
        const int count = std::max(1, int(std::thread::hardware_concurrency()) - 1);
        for (int i = 0; i < count; ++i) {
            try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break;  // fewer threads: the callers do more of the work
            }
        }
    }
    ~Workers() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    void run(int parts, const std::function<void(int)>& part) {
        const auto batch = std::make_shared<Batch>(parts, part);
        // With one part or no threads, the caller does every part and nothing is queued.
        if (parts > 1 && !threads_.empty()) {
            {
                const std::lock_guard lock(mutex_);
                queue_.push_back(batch);
            }
            wake_.notify_all();
        }
        batch->work();
        {
            const std::lock_guard lock(mutex_);
            // Off the queue before waiting, so serving threads stop finding it; one still holding
            // it finds nothing left to claim.
            std::erase(queue_, batch);
        }
        batch->wait();
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over queued work: batches still queued are not served.
            if (stopping_) return;
            const std::shared_ptr<Batch> batch = queue_.front();
            if (batch->allClaimed()) {
                queue_.pop_front();
                continue;
            }
            lock.unlock();
            batch->work();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Batch>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

void runParts(int parts, const std::function<void(int)>& part) {
    static Workers workers;
    workers.run(parts, part);
}

}  // namespace pictavo::jpeg
