#include <cstdlib>

#include "system/read_buffer.h"

namespace pictavo {

// Large pages need a privilege users do not hold: plain memory.
ReadBuffer::ReadBuffer(qsizetype size) {
    if (size <= 0) return;
    data_ = static_cast<uchar*>(std::malloc(size_t(size)));
    if (data_) capacity_ = size;
}

ReadBuffer::~ReadBuffer() { std::free(data_); }

}  // namespace pictavo
