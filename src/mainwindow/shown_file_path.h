#pragma once
// The `selected` label holds the shown file's path in lower case. On a file
// system that tells letter cases apart that lower-case path may name another
// file or none, so the commands that act on the shown file find its real path.

#include <QString>

namespace pictavo {

// The real path of the file that the caption of `selected` names: CurrentFile
// when it is that file, else the path found by matching each part without
// regard to case. A caption that names no file is returned unchanged.
QString shownFilePath(const QString& selectedCaption);

// The existing path that equals `path` without regard to case, or empty text.
// A path that exists as written is returned as it is.
QString findPathIgnoringCase(const QString& path);

}  // namespace pictavo
