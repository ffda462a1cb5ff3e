#include <QFileInfo>

#include "system/file_stamp.h"

namespace pictavo {

namespace {

qint64 nanoseconds(const QDateTime& time) {
    return time.isValid() ? time.toMSecsSinceEpoch() * 1'000'000 : 0;
}

}  // namespace

// The file times come in milliseconds here; the file index is not read.
FileStamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return {};
    return {info.size(), nanoseconds(info.lastModified()), nanoseconds(info.birthTime()), 0, 0};
}

}  // namespace pictavo
