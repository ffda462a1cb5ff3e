/*
 * Reads a file's size, modification and status-change times in nanoseconds, device and inode into
 * a FileStamp; an empty path or a failed stat gives a default stamp.
 */
#include <sys/stat.h>

#include "system/file_stamp.h"
#include "system/native_name.h"

namespace pictavo {

namespace {

qint64 nanoseconds(const timespec& time) {
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

FileStamp stampOf(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(nameToBytes(path).constData(), &info) != 0) return {};
    return {qint64(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim),
            quint64(info.st_dev), quint64(info.st_ino)};
}

}  // namespace pictavo
