#pragma once
// How the program spells a path that it shows and then acts on (the `selected`
// label, which Delete and Edit use). Windows lower-cases it: its file systems
// ignore letter case, so the lower-cased path names the same file. On Linux a
// lower-cased path is another path, which may name another file or none, so
// the path keeps its letters there.

#include <QString>

namespace pictavo {

enum class ShownPathCase {
    Lowered,   // the file system ignores letter case
    AsOnDisk,  // the file system tells letter cases apart
};

ShownPathCase platformShownPathCase();

// `path` as the program shows it on this platform.
QString shownPath(const QString& path);

}  // namespace pictavo
