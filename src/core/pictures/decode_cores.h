#pragma once
// How many cores one picture's decode may use. A large JPEG is decoded in
// parts on all cores at once; a decode that runs while the interface thread
// is busy (the start-up's early decode, while the windows are built) leaves
// that thread a core, where a part on every core would only take turns with it.

namespace pictavo {

// The cores a decode on the calling thread may use: all of them, or all but
// one while a SpareOneCore lives on the thread; at least one.
int coresForDecode();

class SpareOneCore {
public:
    SpareOneCore();
    ~SpareOneCore();
    SpareOneCore(const SpareOneCore&) = delete;
    SpareOneCore& operator=(const SpareOneCore&) = delete;
};

}  // namespace pictavo
