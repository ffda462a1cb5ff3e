#pragma once
// Existence tests for files and folders, and the system folder. Every
// failure reads as false. Paths are in the held form of native_name.h.

#include <QString>

namespace pictavo {

// Fills WinDir with the system folder, without a trailing separator. On a
// freedesktop system that is the user's data folder ($XDG_DATA_HOME), under
// which the per-user counterparts of the system's folders live.
void GetWindowsDir();

// True when the path names a file that can be opened for reading. One
// trailing separator is ignored; a folder is not a file.
bool FileExists(const QString& path);

// True when a search of the folder finds an entry: up to four trailing
// spaces are ignored; hidden entries (names starting with a dot) and entries
// that are neither files nor folders do not count. A folder's own "." and
// ".." entries count, except in a drive root (a mount point), so an empty
// drive reads as no folder.
bool FolderExists(const QString& path);

}  // namespace pictavo
