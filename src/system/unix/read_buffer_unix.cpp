#include <sys/mman.h>

#include <cstdlib>

#include "system/read_buffer.h"

namespace pictavo {

namespace {
// The size of a transparent huge page on x86-64 and most arm64 systems; a
// buffer smaller than one gains nothing from asking.
constexpr qsizetype kLargePage = qsizetype(2) << 20;
}  // namespace

ReadBuffer::ReadBuffer(qsizetype size) {
    if (size <= 0) return;
    void* memory = nullptr;
    if (size >= kLargePage) {
        if (::posix_memalign(&memory, kLargePage, size_t(size)) != 0) return;
        // Only advice: where huge pages are off, the pages stay small.
        const size_t pageSize = 4096;
        ::madvise(memory, (size_t(size) + pageSize - 1) / pageSize * pageSize, MADV_HUGEPAGE);
    } else {
        memory = std::malloc(size_t(size));
        if (!memory) return;
    }
    data_ = static_cast<uchar*>(memory);
    capacity_ = size;
}

ReadBuffer::~ReadBuffer() { std::free(data_); }

}  // namespace pictavo
