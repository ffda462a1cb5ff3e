/*
 * A process-wide open flag under a mutex; waitForQtDecoders blocks on the condition variable until
 * openQtDecoderGate sets it again.
 */
#include "core/pictures/qt_decoder_gate.h"

#include <condition_variable>
#include <mutex>

namespace pictavo {

namespace {
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = true;
};
Gate& gate() {
    // A function-local static, built on first use in a thread-safe way.
    static Gate instance;
    return instance;
}
}  // namespace

void closeQtDecoderGate() {
    std::lock_guard lock(gate().mutex);
    gate().open = false;
}

void openQtDecoderGate() {
    {
        std::lock_guard lock(gate().mutex);
        gate().open = true;
    }
    gate().opened.notify_all();
}

void waitForQtDecoders() {
    std::unique_lock lock(gate().mutex);
    gate().opened.wait(lock, [] { return gate().open; });
}

}  // namespace pictavo
