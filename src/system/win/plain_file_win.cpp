#include <QFileInfo>

#include "system/plain_file.h"

namespace pictavo {

PlainFileOpen openPlainFile(PlainFile& file, QString& error) {
    file.QFile::setFileName(file.fileName());
    const QFileInfo info(file.fileName());
    if (info.isDir()) {
        error = QStringLiteral("Is a directory");
        return PlainFileOpen::Failed;
    }
    // Looked at before opening: opening a pipe waits for its writer.
    if (info.exists() && !info.isFile()) {
        error = kNotAFileText;
        return PlainFileOpen::NotAFile;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return PlainFileOpen::Failed;
    }
    // Something else may have taken the file's place in between.
    if (file.isSequential()) {
        file.close();
        error = kNotAFileText;
        return PlainFileOpen::NotAFile;
    }
    return PlainFileOpen::Opened;
}

}  // namespace pictavo
