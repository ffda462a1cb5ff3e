#pragma once
// The files of the program's own loadable modules (shared libraries).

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

}  // namespace pictavo
