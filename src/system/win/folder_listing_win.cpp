// The folder listing on Windows: FindFirstFileW over the folder, hidden and
// system files included in the file list, as the classic file list shows them.

#include <windows.h>

#include "system/folder_listing.h"
#include "core/browsing/natural_order.h"

namespace pictavo {

namespace {

template <typename Keep>
QStringList listEntries(const QString& folder, Keep keep) {
    QStringList names;
    QString pattern = folder;
    if (!pattern.endsWith('\\') && !pattern.endsWith('/')) pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW(reinterpret_cast<LPCWSTR>(pattern.utf16()),
                                     FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (name == QLatin1String(".") || name == QLatin1String("..")) continue;
        if (keep(entry.dwFileAttributes, name)) names << name;
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

}  // namespace

QStringList listFileNames(const QString& folder) {
    QStringList names = listEntries(folder, [](DWORD attributes, const QString&) {
        return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    });
    naturalSort(names);
    return names;
}

QStringList listSubfolders(const QString& folder) {
    QStringList names = listEntries(folder, [](DWORD attributes, const QString&) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_HIDDEN);
    });
    naturalSort(names);
    return names;
}

}  // namespace pictavo
