/*
 * Lowers this process's soft address-space limit to its current use plus a headroom, and puts the
 * saved limit back when the object is destroyed. Current use is read from the first field of
 * /proc/self/statm, in pages, and converted to bytes with the system page size. In sanitizer
 * builds capped() is false and the limit is left untouched.
 */
#include "support/address_space_ceiling.h"

#include <unistd.h>

#include <QFile>

namespace pictavo::test {

namespace {

// The first field of /proc/self/statm, in pages.
qint64 addressSpaceInUse() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    // Pages times page size gives bytes, for example 50000 pages × 4096 = 204800000. If the file
    // cannot be opened, use counts as 0 and the cap becomes the headroom alone.
    return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

}  // namespace

bool AddressSpaceCeiling::capped() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return false;
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#endif
    return true;
}

AddressSpaceCeiling::AddressSpaceCeiling(qint64 headroomBytes) {
    // The limit is saved even when there is no cap, so the destructor restores the same values in
    // both cases.
    getrlimit(RLIMIT_AS, &saved_);
    if (!capped()) return;
    rlimit limit = saved_;
    const rlim_t wanted = rlim_t(addressSpaceInUse() + headroomBytes);
    // The soft limit only ever goes down: a finite limit already below the wanted value is kept.
    // The hard limit is never changed.
    if (saved_.rlim_cur == RLIM_INFINITY || wanted < saved_.rlim_cur) limit.rlim_cur = wanted;
    setrlimit(RLIMIT_AS, &limit);
}

AddressSpaceCeiling::~AddressSpaceCeiling() { setrlimit(RLIMIT_AS, &saved_); }

}  // namespace pictavo::test
