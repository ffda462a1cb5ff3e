#pragma once
// What a path names, looked up by the path's own bytes (see native_name.h).
// Links are followed; a path that names nothing reads as neither.

#include <QString>
#include <optional>

#include "system/file_io.h"

namespace pictavo {

std::optional<FileStatus> pathStatus(const QString& path);
bool isFolderPath(const QString& path);
bool isFilePath(const QString& path);

}  // namespace pictavo
