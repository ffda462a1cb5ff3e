#include "system/file_existence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pictavo {

bool FileExists(const QString& path) {
    QString file = path;
    if (file.endsWith(QDir::separator())) file.chop(1);
    if (file.isEmpty()) return false;
    // Only ordinary files: opening a pipe for reading could block.
    if (!QFileInfo(file).isFile()) return false;
    QFile probe(file);
    return probe.open(QIODevice::ReadOnly);
}

}  // namespace pictavo
