/*
 * Walks the folder tree under root depth-first, using a list of paths as a stack, and adds one to
 * count for each regular file found on root's volume. A hidden entry is skipped before its status
 * is taken, so a hidden folder is never entered. Folders are keyed by their (volume, index) pair,
 * so one reached again is walked once. A folder that cannot be read, or an entry whose status
 * fails, is skipped and the walk goes on.
 */
#include "core/transfer/files_left.h"

#include <QDir>
#include <QSet>
#include <QStringList>
#include <utility>

namespace pictavo {

void countVisibleFiles(FileIo& files, const QString& root, std::atomic<int>& count) {
    FileStatus rootStatus;
    if (files.status(root, rootStatus) || !rootStatus.isFolder) return;
    // The root is marked seen before the walk, so a link back to it is not entered again.
    QSet<std::pair<quint64, quint64>> seen{{rootStatus.volume, rootStatus.index}};
    QStringList folders{root};
    while (!folders.isEmpty()) {
        const QString folder = folders.takeLast();
        std::vector<FolderEntry> entries;
        if (files.readFolder(folder, entries)) continue;
        for (const FolderEntry& entry : entries) {
            if (entry.hidden) continue;
            const QString path = QDir(folder).filePath(entry.name);
            FileStatus status;
            if (files.status(path, status) || status.volume != rootStatus.volume) continue;
            if (status.isFile) {
                ++count;
            } else if (status.isFolder && !seen.contains({status.volume, status.index})) {
                seen.insert({status.volume, status.index});
                folders << path;
            }
        }
    }
}

}  // namespace pictavo
