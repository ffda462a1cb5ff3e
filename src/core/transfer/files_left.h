#pragma once
// The files a drive still holds: what formatting it would lose.

#include <QString>
#include <atomic>

#include "system/file_io.h"

namespace pictavo {

// Counts the regular files under `root` on its own volume, the way a file
// manager shows them: hidden ones (a name starting with a dot, and all that a
// hidden folder holds) are left out, and a folder reached twice (through a
// link) counts once. `count` grows as they are found, so a caller that stops
// waiting knows how many were found so far. A folder that cannot be read
// counts as empty.
void countVisibleFiles(FileIo& files, const QString& root, std::atomic<int>& count);

}  // namespace pictavo
