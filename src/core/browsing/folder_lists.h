#pragma once
// What the browsing lists show of one folder, made from one raw read of it
// through the file port (FileIo::readFolder). The rules are the same on
// every platform; only the hidden mark is the system's own:
//  - the file lists (File1, and File2 of the picture move) show files and
//    links to files, hidden ones included, as the classic file list that
//    shows hidden and system files;
//  - the folder list (Dir1) shows folders and links to folders, hidden ones
//    left out;
//  - a search for an ordinary file finds files that are not hidden.
// The lists come in natural order (natural_order.h); a file list's pattern
// is that of file_pattern.h. Names are in the held form of native_name.h.

#include <QString>
#include <QStringList>
#include <vector>

#include "system/file_io.h"

namespace pictavo {

bool shownInFileList(const FolderEntry& entry);
bool shownInFolderList(const FolderEntry& entry);
bool foundBySearch(const FolderEntry& entry);

// The file list's names, in natural order.
QStringList fileListNames(const std::vector<FolderEntry>& entries);
// The file list's names that match the pattern, in natural order.
QStringList fileListNames(const std::vector<FolderEntry>& entries, const QString& pattern);
// The folder list's names, in natural order.
QStringList folderListNames(const std::vector<FolderEntry>& entries);

// The entries a list shows a folder with: what one read of it gives, so a
// folder that cannot be read shows as empty.
std::vector<FolderEntry> entriesToList(FileIo& files, const QString& folder);

}  // namespace pictavo
