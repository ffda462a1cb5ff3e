#pragma once
// The JPEG decoder's own small pool of threads, for the parts of one scan
// that are decoded at once.

#include <functional>

namespace pictavo::jpeg {

// Runs `part(0)` to `part(parts - 1)` at once on the calling thread and the
// pool's threads (one fewer than the cores, at least one), and returns when
// all have ended; an exception a part throws comes out here. Several callers
// may run at once: each one's parts are shared among the threads then free.
void runParts(int parts, const std::function<void(int)>& part);

}  // namespace pictavo::jpeg
