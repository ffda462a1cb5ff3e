#include "startup/drop_open.h"

#include <QDir>
#include <QFileInfo>

#include "startup/command_line.h"

namespace pictavo {

std::optional<QString> DroppedLocalPath(const QList<QUrl>& urls) {
    if (urls.isEmpty() || !urls.first().isLocalFile()) return std::nullopt;
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(path);
}

bool OpenDroppedPath(const QString& path, const MainWindowAccess& mainWindow) {
    if (!QFileInfo(path).isDir()) return OpenCommandLineFile(path, mainWindow);
    // As the user's choice in the drive and folder lists: the folder change
    // stops a show and lists the folder with the pattern in use.
    const MainWindowControls w = mainWindow();
    w.Drive1->setDrive(path);
    w.Dir1->setPath(path);
    w.show();
    return true;
}

}  // namespace pictavo
