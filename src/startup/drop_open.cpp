#include "startup/drop_open.h"

#include <QDir>

#include "startup/command_line.h"
#include "system/native_name.h"
#include "system/path_status.h"

namespace pictavo {

std::optional<QString> DroppedLocalPath(const QList<QUrl>& urls) {
    if (urls.isEmpty() || !urls.first().isLocalFile()) return std::nullopt;
    // Decoded from the address's own bytes: toLocalFile() turns bytes that
    // are not UTF-8 into replacement characters, a name that is not the file.
    const QUrl& url = urls.first();
    const QString path = url.host().isEmpty() ? nameFromBytes(QByteArray::fromPercentEncoding(
                                                    url.path(QUrl::FullyEncoded).toLatin1()))
                                              : url.toLocalFile();
    if (path.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(path);
}

bool OpenDroppedPath(const QString& path, const MainWindowAccess& mainWindow) {
    if (!isFolderPath(path)) return OpenCommandLineFile(path, mainWindow);
    // As the user's choice in the drive and folder lists: the folder change
    // stops a show and lists the folder with the pattern in use.
    const MainWindowControls w = mainWindow();
    w.Drive1->setDrive(path);
    w.Dir1->setPath(path);
    w.show();
    return true;
}

}  // namespace pictavo
