#pragma once
// A check of the file system that may never come back (a share whose server
// is gone, a card reader that hangs) run with a time limit, so the caller
// never hangs with it.

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace pictavo {

// Runs `check` on a thread of its own and waits for its answer at most
// `limit`. Gives no answer when the limit passes first; the check then runs
// on by itself, and while it does, a check with the same `key` is not
// started again but gives no answer at once.
std::optional<bool> answerWithin(const QString& key, std::chrono::milliseconds limit,
                                 std::function<bool()> check);

}  // namespace pictavo
