/*
 * Fills WinDir from the Windows directory and tests whether a folder exists by searching for a
 * visible entry matching folder\*.*. Up to four trailing spaces are dropped before the pattern is
 * added.
 */
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/win/win32/file_calls.h"
#include "system/win/win32/system_calls.h"

namespace pictavo {

void GetWindowsDir() { WinDir = QString::fromLocal8Bit(win32::windowsDirectory()); }

bool FolderExists(const QString& path) {
    QString folder = path;
    for (int i = 0; i < 4 && folder.endsWith(QLatin1Char(' ')); ++i) folder.chop(1);
    folder += folder.endsWith(QLatin1Char('\\')) ? QStringLiteral("*.*") : QStringLiteral("\\*.*");
    return win32::findsVisibleEntry(folder.toStdString());
}

}  // namespace pictavo
