#include <windows.h>

#include "system/file_existence.h"
#include "system/globals.h"

namespace pictavo {

void GetWindowsDir() {
    char buffer[255] = {};
    const UINT length = ::GetWindowsDirectoryA(buffer, sizeof buffer);
    WinDir = length < sizeof buffer ? QString::fromLocal8Bit(buffer, static_cast<int>(length))
                                    : QString();
}

bool FolderExists(const QString& path) {
    QString folder = path;
    for (int i = 0; i < 4 && folder.endsWith(QLatin1Char(' ')); ++i) folder.chop(1);
    folder += folder.endsWith(QLatin1Char('\\')) ? QStringLiteral("*.*") : QStringLiteral("\\*.*");

    WIN32_FIND_DATAA entry;
    HANDLE search = ::FindFirstFileA(folder.toLocal8Bit().constData(), &entry);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    do {
        found = !(entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    } while (!found && ::FindNextFileA(search, &entry));
    ::FindClose(search);
    return found;
}

}  // namespace pictavo
