#pragma once
// The files of the program's own loadable modules (shared libraries). Paths
// are in the held form of native_name.h and reach the system by their own
// bytes, so a module in a folder whose name is not UTF-8 is still found.

#include <QString>

namespace pictavo {

// The file name the build gives the module `baseName`: "lib<baseName>.so"
// on Linux, "lib<baseName>.dll" on Windows.
QString moduleFileName(const QString& baseName);

// Whether the module at `path` was cut short: a part the system's loader maps
// from the file reaches past its end. Such a module must not be opened: the
// loader maps the part anyway, and touching it ends the program (SIGBUS)
// where no error can be reported. False for a whole file, and for one that is
// no module at all (the loader itself refuses that).
bool moduleIsCutShort(const QString& path);

// Loads the module at `path` for the rest of the program's life, binding all
// its symbols now (a damaged module fails here, not in the middle of a call),
// and gives the address of its exported `entry`. Null, with `error` saying
// why, when the module cannot be loaded or has no such entry.
void* loadModuleEntry(const QString& path, const char* entry, QString& error);

}  // namespace pictavo
