#include <cstdlib>

#include "system/read_buffer.h"

namespace pictavo {

// Large pages need a privilege users do not hold: plain memory.
ReadBuffer::ReadBuffer(qsizetype size) {
    if (size > 0) data_.reset(static_cast<uchar*>(std::malloc(size_t(size))));
}

}  // namespace pictavo
