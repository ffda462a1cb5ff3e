/*
 * Looks paths up through the system file I/O; an empty path, or a true answer from status, yields
 * no status, which both predicates read as false.
 */
#include "system/path_status.h"

namespace pictavo {

std::optional<FileStatus> pathStatus(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    FileStatus status;
    if (makeSystemFileIo()->status(path, status)) return std::nullopt;
    return status;
}

bool isFolderPath(const QString& path) {
    const std::optional<FileStatus> status = pathStatus(path);
    return status && status->isFolder;
}

bool isFilePath(const QString& path) {
    const std::optional<FileStatus> status = pathStatus(path);
    return status && status->isFile;
}

}  // namespace pictavo
