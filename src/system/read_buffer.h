#pragma once
// Memory that a file is read into whole, for a decoder that needs all of its
// bytes at once. Reading several megabytes into fresh memory stops on each
// page it fills for the first time; where the system offers large pages, a
// large buffer asks for them and the read runs almost without stops.

#include <QtGlobal>
#include <utility>

namespace pictavo {

class ReadBuffer {
public:
    ReadBuffer() = default;
    // Room for `size` bytes; empty when the memory cannot be had.
    explicit ReadBuffer(qsizetype size);
    ~ReadBuffer();
    ReadBuffer(ReadBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    ReadBuffer& operator=(ReadBuffer&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;

    uchar* data() const { return data_; }
    qsizetype capacity() const { return capacity_; }

private:
    uchar* data_ = nullptr;
    qsizetype capacity_ = 0;
};

}  // namespace pictavo
