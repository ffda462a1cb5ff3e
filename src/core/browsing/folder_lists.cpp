/*
 * Turns one raw folder read into the names of the file and folder lists. Each list filters on the
 * entry kind and hidden mark, optionally adds a compiled pattern, and then sorts in natural order.
 */
#include "core/browsing/folder_lists.h"

#include "core/browsing/file_pattern.h"
#include "core/browsing/natural_order.h"

namespace pictavo {

namespace {

// Filtering comes first, so only the shown names get sort keys.
template <typename Shown>
QStringList namesInNaturalOrder(const std::vector<FolderEntry>& entries, Shown shown) {
    QStringList names;
    for (const FolderEntry& entry : entries)
        if (shown(entry)) names << entry.name;
    naturalSort(names);
    return names;
}

}  // namespace

bool shownInFileList(const FolderEntry& entry) { return entry.kind == EntryKind::File; }

bool shownInFolderList(const FolderEntry& entry) {
    return entry.kind == EntryKind::Folder && !entry.hidden;
}

bool foundBySearch(const FolderEntry& entry) {
    return entry.kind == EntryKind::File && !entry.hidden;
}

QStringList fileListNames(const std::vector<FolderEntry>& entries) {
    return namesInNaturalOrder(entries, shownInFileList);
}

QStringList fileListNames(const std::vector<FolderEntry>& entries, const QString& pattern) {
    // The pattern is compiled once for the whole folder rather than once per entry.
    const FilePattern compiled(pattern);
    return namesInNaturalOrder(entries, [&compiled](const FolderEntry& entry) {
        return shownInFileList(entry) && compiled.matches(entry.name);
    });
}

QStringList folderListNames(const std::vector<FolderEntry>& entries) {
    return namesInNaturalOrder(entries, shownInFolderList);
}

// Only what readFolder leaves in the vector is returned, and nothing else from the call is looked
// at.
std::vector<FolderEntry> entriesToList(FileIo& files, const QString& folder) {
    std::vector<FolderEntry> entries;
    files.readFolder(folder, entries);
    return entries;
}

}  // namespace pictavo
