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
    if (size < kLargePage) {
        data_.reset(static_cast<uchar*>(std::malloc(size_t(size))));
        return;
    }
    void* memory = nullptr;
    if (::posix_memalign(&memory, kLargePage, size_t(size)) != 0) return;
    // Only advice: where huge pages are off, the pages stay small.
    ::madvise(memory, size_t(size), MADV_HUGEPAGE);
    data_.reset(static_cast<uchar*>(memory));
}

}  // namespace pictavo
