// The folder listing on Windows: hidden and system files included in the file
// list, as the classic file list shows them; hidden folders left out.

#include "core/browsing/natural_order.h"
#include "system/folder_listing.h"
#include "system/win/win32/file_calls.h"

namespace pictavo {

namespace {

template <typename Keep>
QStringList listEntries(const QString& folder, Keep keep) {
    QStringList names;
    for (const win32::FolderEntry& entry : win32::listFolder(folder.toStdString()))
        if (keep(entry)) names << QString::fromStdString(entry.name);
    naturalSort(names);
    return names;
}

}  // namespace

QStringList listFileNames(const QString& folder) {
    return listEntries(folder, [](const win32::FolderEntry& e) { return !e.isFolder(); });
}

QStringList listSubfolders(const QString& folder) {
    return listEntries(folder,
                       [](const win32::FolderEntry& e) { return e.isFolder() && !e.isHidden(); });
}

}  // namespace pictavo
