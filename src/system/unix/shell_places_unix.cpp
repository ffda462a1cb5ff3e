// On a freedesktop system the fonts folder is $XDG_DATA_HOME/fonts, the
// send-to folder the file manager's $XDG_DATA_HOME/Thunar/sendto, and the
// program's shortcut its desktop entry in the user's applications folder.

#include <QFontDatabase>

#include "system/globals.h"
#include "system/shell_places.h"

namespace pictavo {

QString FontsFolder() { return WinDir + QStringLiteral("/fonts"); }

QString SendToFolder() { return WinDir + QStringLiteral("/Thunar/sendto"); }

QString SendToEntryName() { return QStringLiteral("pictavo.desktop"); }

QString StartMenuShortcut(const QString& startMenu) {
    return startMenu + QStringLiteral("/pictavo.desktop");
}

bool IsLocalAbsolutePath(const QString& text) {
    // "//server/share" is a network path; "smb://..." and the like are URLs.
    return text.startsWith(QLatin1Char('/')) && !text.startsWith(QStringLiteral("//"));
}

bool RegisterInstalledFont(const QString& fontFile) {
    // fontconfig finds the file by itself from the next start on; the running
    // program is told about it here, so the font serves at once.
    QFontDatabase::addApplicationFont(fontFile);
    return true;
}

}  // namespace pictavo
