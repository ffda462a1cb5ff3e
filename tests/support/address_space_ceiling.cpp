#include "support/address_space_ceiling.h"

#include <unistd.h>

#include <QFile>
#include <QList>

namespace pictavo::test {

namespace {

// The process's present address space in bytes, from the first field of
// /proc/self/statm (in pages).
qint64 addressSpaceInUse() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

}  // namespace

AddressSpaceCeiling::AddressSpaceCeiling(qint64 headroomBytes) {
    getrlimit(RLIMIT_AS, &saved_);
    rlimit capped = saved_;
    const rlim_t wanted = rlim_t(addressSpaceInUse() + headroomBytes);
    if (saved_.rlim_cur == RLIM_INFINITY || wanted < saved_.rlim_cur) capped.rlim_cur = wanted;
    setrlimit(RLIMIT_AS, &capped);
}

AddressSpaceCeiling::~AddressSpaceCeiling() { setrlimit(RLIMIT_AS, &saved_); }

}  // namespace pictavo::test
