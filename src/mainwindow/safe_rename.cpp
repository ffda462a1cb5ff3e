#include "mainwindow/safe_rename.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "system/rename_into_place.h"

namespace pictavo {

namespace {

bool sameContent(QFile& a, QFile& b) {
    if (a.size() != b.size() || !a.seek(0) || !b.seek(0)) return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!a.atEnd()) {
        const QByteArray left = a.read(kChunk);
        if (left.isEmpty() || left != b.read(left.size())) return false;
    }
    return true;
}

RenameOutcome copyAcrossVolumes(const QString& from, const QString& to, bool replace) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return RenameOutcome::NotMoved;
    const QFileInfo target(to);
    QTemporaryFile copy(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    if (!copy.open()) return RenameOutcome::NotMoved;
    constexpr qint64 kChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size()) return RenameOutcome::NotMoved;
    }
    if (!copy.flush() || !sameContent(source, copy)) return RenameOutcome::NotMoved;
    copy.setPermissions(source.permissions());
    copy.setFileTime(source.fileTime(QFileDevice::FileModificationTime),
                     QFileDevice::FileModificationTime);
    copy.close();
    if (renameIntoPlace(copy.fileName(), to, replace)) return RenameOutcome::NotMoved;
    copy.setAutoRemove(false);
    source.close();
    return QFile::remove(from) ? RenameOutcome::Done : RenameOutcome::SourceKept;
}
}  // namespace

RenameOutcome renameSafely(const QString& from, const QString& to, bool replace) {
    const std::error_code error = renameIntoPlace(from, to, replace);
    if (!error) return RenameOutcome::Done;
    if (error == std::errc::cross_device_link) return copyAcrossVolumes(from, to, replace);
    return RenameOutcome::NotMoved;
}

}  // namespace pictavo
