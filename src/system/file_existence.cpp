#include "system/file_existence.h"

#include <QDir>

#include "system/plain_file.h"

namespace pictavo {

bool FileExists(const QString& path) {
    QString file = path;
    if (file.endsWith(QDir::separator())) file.chop(1);
    if (file.isEmpty()) return false;
    // Only ordinary files: opening a pipe for reading could block.
    PlainFile probe(file);
    QString error;
    return openPlainFile(probe, error) == PlainFileOpen::Opened;
}

}  // namespace pictavo
