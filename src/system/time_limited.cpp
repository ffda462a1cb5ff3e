/*
 * Runs a check on a detached thread and waits for it with a time limit. A set of keys shared
 * across the process records checks still running. answerWithin claims the key before starting the
 * thread. The thread frees the key when the check returns, then hands its answer over through a
 * CheckResult shared with the waiter.
 */
#include "system/time_limited.h"

#include <QSet>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace pictavo {

namespace {

// Checks that have not come back yet, by key. Never destroyed: a stuck
// check may still be running when the program ends.
std::mutex& pendingMutex() {
    static auto* m = new std::mutex;
    return *m;
}
QSet<QString>& pendingChecks() {
    static auto* s = new QSet<QString>;
    return *s;
}

struct CheckResult {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool answer = false;
};

}  // namespace

std::optional<bool> answerWithin(const QString& key, std::chrono::milliseconds limit,
                                 std::function<bool()> check) {
    {
        std::lock_guard lock(pendingMutex());
        if (pendingChecks().contains(key)) return std::nullopt;
        pendingChecks().insert(key);
    }
    auto result = std::make_shared<CheckResult>();
    // The thread holds its own share of the result, so it may finish after the caller has stopped
    // waiting.
    std::thread([result, check = std::move(check), key] {
        const bool answer = check();
        {
            std::lock_guard lock(pendingMutex());
            pendingChecks().remove(key);
        }
        std::lock_guard lock(result->mutex);
        result->finished = true;
        result->answer = answer;
        result->done.notify_all();
    }).detach();
    std::unique_lock lock(result->mutex);
    // The predicate also covers an answer that arrived before the wait began, and spurious
    // wakeups.
    if (!result->done.wait_for(lock, limit, [&] { return result->finished; })) return std::nullopt;
    return result->answer;
}

}  // namespace pictavo
