#pragma once
// Memory that a file is read into whole, for a decoder that needs all of its
// bytes at once. Reading several megabytes into fresh memory stops on each
// page it fills for the first time; where the system offers large pages, a
// large buffer asks for them and the read runs almost without stops.

#include <QtGlobal>
#include <cstdlib>
#include <memory>

namespace pictavo {

class ReadBuffer {
public:
    ReadBuffer() = default;
    // Room for `size` bytes; data() is null when the memory cannot be had.
    explicit ReadBuffer(qsizetype size);

    uchar* data() const { return data_.get(); }

private:
    struct Free {
        void operator()(uchar* memory) const { std::free(memory); }
    };
    std::unique_ptr<uchar, Free> data_;
};

}  // namespace pictavo
